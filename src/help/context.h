// The help part of the session (the HP-GL/2 reader's state, which carries over from one help
// image to the next, and where the image browser was left) and what the help windows take.
#pragma once

#include "dialogs/context.h"
#include "draw/displaylist.h"
#include "help/hpgl.h"

namespace velk {

struct HelpState {
  HpglState hpgl;
  int helpImagesLeft = 1, helpImagesTop = 1;
};

// What the help windows work with: the user-interface parts, the graphics window's display list
// (help images are drawn into it) and the help state. A view of references, passed by value.
struct HelpContext {
  Host& host;
  Settings& settings;
  Interaction& interaction;
  Diagnostics& diag;
  DisplayList& display;  // the graphics window's display list
  HelpState& helpState;

  operator UiContext() const { return {host, settings, interaction, diag}; }
  operator Host&() const { return host; }
  operator Settings&() const { return settings; }
  operator Interaction&() const { return interaction; }
  operator Diagnostics&() const { return diag; }
  operator HelpState&() const { return helpState; }
};

}  // namespace velk
