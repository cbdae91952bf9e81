// The host part's start state (the data directory and the private temporary folder) and the
// diagnostics sink's window: every message noted in the window's message list, then shown as a
// message box (errors only while error messages are on).
#include "dialogs/context.h"

namespace velk {
namespace {

MessageKind messageKind(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return MessageKind::Error;
    case Severity::Info:
      return MessageKind::Info;
    case Severity::Titled:
      return MessageKind::Titled;
  }
  return MessageKind::Info;
}

DiagnosticView diagnosticView(const Diagnostic& d) { return {messageKind(d.severity), d.caption, d.text}; }

}  // namespace

Host::Host(UiServices& services) : ui(services) {
  programData = programDataDir();
  tempRoot = privateTempDir();
}

UiContext::UiContext(UiServices& services) : Host(services) {
  diag.setListener([this](const Diagnostic& d) {
    ui.noteDiagnostic(diagnosticView(d));
    switch (d.severity) {
      case Severity::Error:
        if (errorMessagesEnabled) ui.show(MessageRequest{MessageKind::Error, d.caption, d.text});
        break;
      case Severity::Info:
        ui.show(MessageRequest{MessageKind::Info, d.caption, d.text});
        break;
      case Severity::Titled:
        ui.show(MessageRequest{MessageKind::Titled, d.caption, d.text});
        break;
    }
  });
}

}  // namespace velk
