// The session: the one owner of all process-wide state, composed of its parts (host services,
// settings, interaction state, document, diagnostics, table, report and output state, help
// state). Built fresh by every test and passed by reference to the commands; lower layers take
// only the parts they need, one by one or as their layer's view of references (UiContext,
// TableContext, ReportContext, OutputContext, HelpContext), which the session converts to.
#pragma once

#include <memory>
#include <string>

#include "data/undohistory.h"
#include "graphics/context.h"
#include "help/context.h"
#include "reportui/printconfig.h"

namespace velk {

struct Session {
  // Installs the standard drawing devices, the help provider of the windows, the sink's message
  // boxes and the table listing, and starts the documentation record with today.
  explicit Session(UiServices& ui);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Host host;
  Settings settings;
  Interaction interaction;
  Document doc;
  Diagnostics diag;
  TableService table;  // the one open dBASE table
  ReportState report;
  OutputState output;
  HelpState helpState;
  UndoHistory undo;  // the spring's earlier and undone states (Edit -> Undo, Redo)

  operator UiContext() { return {host, settings, interaction, diag}; }
  operator TableContext() { return {host, settings, interaction, doc, diag, table}; }
  operator ReportContext() { return {host, settings, interaction, doc, diag, table, report}; }
  operator OutputContext() { return {host, settings, interaction, doc, diag, report, output}; }
  operator HelpContext() { return {host, settings, interaction, diag, output.display, helpState}; }
  operator Host&() { return host; }
  operator Settings&() { return settings; }
  operator Interaction&() { return interaction; }
  operator Document&() { return doc; }
  operator Diagnostics&() { return diag; }
  operator TableService&() { return table; }
  operator ReportState&() { return report; }
  operator OutputState&() { return output; }
  operator HelpState&() { return helpState; }

  // The spreadsheet was started in this run: its export and import items are enabled.
  bool spreadsheetStarted = false;
  // The program that opens workbooks: no setting names one, so the desktop's opener. Tests
  // name one that exists and record its start through the launcher's hook.
  std::string spreadsheetProgram = "xdg-open";
  int spreadsheetWorkbooks = 0;  // workbooks of the spring and the overview written in this run
  // The print form's preset of what the window shows (set by the view commands) and the stored
  // print layout last picked.
  PrintSetupState printSetup;

 private:
  std::unique_ptr<HelpProvider> helpProvider_;
};

}  // namespace velk
