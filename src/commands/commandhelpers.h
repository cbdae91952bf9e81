// Small pieces the menu commands share: what the input forms take from the session, and the quick
// view drawn after each pass of a design mode.
#pragma once

#include <string>

#include "base/identity.h"
#include "dialogs/inputforms.h"
#include "draw/drawing.h"
#include "graphics/views.h"
#include "session/session.h"

namespace velk {

// What the input forms take: the program title, the help level and the tool tips.
inline InputFormContext FormContext(const Session& ws) {
  InputFormContext c;
  c.appTitle = kAppTitle;
  c.helpLevel = ws.settings.config.helpLevel;
  HelpProvider* help = ws.host.help;
  c.hint = [help](uint16_t number) { return help ? help->hint(number) : std::string(); };
  return c;
}

// The quick view after each pass of a design mode (the design table calls it only when the help
// level asks for it). A pass that ended fatally shows the fatal state without the message window,
// which would open over the online form at every pass: the form lists the messages itself.
// Each pass that changed the spring is a step of its own for Edit -> Undo.
inline void QuickViewOfPass(Session& ws) {
  recordUndo(ws.undo, ws.doc);
  if (ws.doc.messages.fatal) {
    ShowFatalState(ws);
    return;
  }
  ShowView(ws, ViewKind::Quick1, DeviceCode::Screen);
}

}  // namespace velk
