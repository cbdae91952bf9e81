// The host part's start state (the data directory and the private temporary folder) and the
// diagnostics sink's window.
#include "dialogs/context.h"

namespace velk {

Host::Host(UiServices& services) : ui(services) {
  programData = programDataDir();
  tempRoot = privateTempDir();
}

void ShowDiagnosticsAsMessages(Diagnostics& diag, Host& host, const Interaction& interaction) {
  diag.setListener([&host, &interaction](const Diagnostic& d) {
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
