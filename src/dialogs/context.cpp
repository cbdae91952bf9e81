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

void ShowDiagnosticsAsMessages(Diagnostics& diag, Host& host, const Interaction& interaction) {
  diag.setListener([&host, &interaction](const Diagnostic& d) {
    host.ui.noteDiagnostic(diagnosticView(d));
    switch (d.severity) {
      case Severity::Error:
        if (interaction.errorMessagesEnabled) host.ui.show(MessageRequest{MessageKind::Error, d.caption, d.text});
        break;
      case Severity::Info:
        host.ui.show(MessageRequest{MessageKind::Info, d.caption, d.text});
        break;
      case Severity::Titled:
        host.ui.show(MessageRequest{MessageKind::Titled, d.caption, d.text});
        break;
    }
  });
}

}  // namespace velk
