// The help part of the session (the HP-GL/2 reader's state, which carries over from one help
// image to the next, and where the image browser was left) and what the help windows take.
#pragma once

#include "graphics/context.h"
#include "help/hpgl.h"

namespace velk {

struct HelpState {
  HpglState hpgl;
  int helpImagesLeft = 1, helpImagesTop = 1;
};

// What the help windows work with: the user-interface parts, the output state (help images are
// drawn through the drawing layer) and the help state. A view of references, passed by value.
struct HelpContext {
  Host& host;
  Settings& settings;
  Interaction& interaction;
  Diagnostics& diag;
  OutputState& output;
  HelpState& helpState;

  operator UiContext() const { return {host, settings, interaction, diag}; }
  operator Host&() const { return host; }
  operator Settings&() const { return settings; }
  operator Interaction&() const { return interaction; }
  operator Diagnostics&() const { return diag; }
  operator OutputState&() const { return output; }
  operator HelpState&() const { return helpState; }
};

}  // namespace velk
