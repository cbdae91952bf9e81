// The output commands of the main window: printing, the print macro, the picture export and the
// configuration dialog (File), the reports, views and drawings (View) and the CAD output (CAD).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/identity.h"
#include "cad/plotprogram.h"
#include "commands/menucommands.h"
#include "data/inputfile.h"
#include "dialogs/captions.h"
#include "dialogs/configform.h"
#include "dialogs/configio.h"
#include "dialogs/dialogs.h"
#include "draw/displaylist.h"
#include "draw/drawing.h"
#include "draw/viewmapping.h"
#include "graphics/output.h"
#include "graphics/productiondrawing.h"
#include "graphics/springdrawing.h"
#include "graphics/views.h"
#include "platform/files.h"
#include "report/reportwriter.h"
#include "reportui/explanations.h"
#include "reportui/printconfig.h"
#include "reportui/reportservice.h"
#include "tables/tableservice.h"

namespace velk {

namespace {

// ---- Printing ----

PrinterInfo currentPrinter(Session& ws) { return ws.host.ui.printerInfo(); }

std::string workingFolder(const Session& ws) {
  return ws.settings.start.startDir.empty() ? currentDirectory() : ws.settings.start.startDir;
}

std::string documentName(const Session& ws, const std::string& what) {
  std::string name = kAppTitle;
  if (!ws.doc.spring.fileName.empty()) name += " - " + oem(ws.doc.spring.fileName);
  if (!what.empty()) name += " - " + what;
  return name;
}

// Prints the graphics window's drawing as a whole (its first, unzoomed view) with the layout:
// the print service asks for the printer and calls the paint back on the page.
void printDrawing(Session& ws, const PrintLayout& layout, const std::string& name) {
  if (!ws.host.ui.show(MakePrintDrawingRequest(ws, layout, name))) ws.interaction.abort = true;
}

// "Datenbank" of the print form: a stored layout picked in the table browser. lastRecord is
// where the browser opens and what it was left on.
bool loadLayout(Session& ws, std::uint32_t& lastRecord, PrintConfigValues& values) {
  const LayoutTableLocation where = FindPrintLayoutTable(workingFolder(ws), dbfFolder(ws));
  if (!where.ok()) {
    ShowError(ws, where.error);
    return false;
  }
  if (!OpenTableFile(ws.table, ws.diag, ws, where.path)) ws.interaction.abort = true;
  if (ws.interaction.abort || RecCount(ws.table) == 0) {
    CloseTable(ws.table);
    ws.interaction.abort = false;
    return false;
  }
  SetBrowseTitles(ws.table, kPrintLayoutBrowseTitle, "");
  if (lastRecord > 0) GoRecord(ws.table, ws.doc.messages, lastRecord);
  SetHelpNumber(ws, kPrintLayoutBrowseHelp);
  BrowseTable(ws, 1);
  const bool chosen = !ws.interaction.abort;
  const std::uint32_t record = static_cast<std::uint32_t>(RecNo(ws.table));
  CloseTable(ws.table);
  ws.interaction.abort = false;  // the form stays open either way
  if (!chosen) return false;
  lastRecord = record;
  const LayoutTableOutcome out = LoadPrintLayout(where.path, record, values);
  if (!out.calcMessage.empty()) AddCalcMessage(ws.doc.messages, out.calcMessage);
  if (!out.ok()) {
    ShowError(ws, out.error);
    return false;
  }
  return out.record != 0;
}

// "Übernehmen Datenbank": the form's values appended as a layout under a name the user gives.
void storeLayout(Session& ws, const PrintConfigValues& values) {
  const LayoutTableLocation where = FindPrintLayoutTable(workingFolder(ws), dbfFolder(ws));
  if (!where.ok()) {
    ShowError(ws, where.error);
    return;
  }
  std::string name;
  EnterText(ws, "Name", kPrintLayoutNameLength, name);
  if (ws.interaction.abort) {
    ws.interaction.abort = false;  // nothing stored; the form stays open
    return;
  }
  const LayoutTableOutcome out = StorePrintLayout(where.path, name, values);
  if (!out.ok()) ShowError(ws, out.error);
}

// The print configuration form in either mode, then the steps its "OK" lists.
void runPrintConfig(Session& ws, PrintConfigMode mode) {
  const PrinterInfo printer = currentPrinter(ws);
  // The preset of what the window shows: the view commands set it (2 for the spring drawing).
  PrintConfigRequest q = MakePrintConfigRequest(ws.settings.config, mode, ws.printSetup.preset, printer);
  // A drawing on a sheet prints the way its sheet lies.
  if (ws.output.display.sheet.stated()) q.values.landscape = ws.output.display.sheet.landscape();
  std::uint32_t& lastRecord = ws.printSetup.lastLayoutRecord;
  q.loadLayout = [&ws, &lastRecord](PrintConfigValues& values) { return loadLayout(ws, lastRecord, values); };
  q.storeLayout = [&ws](const PrintConfigValues& values) { storeLayout(ws, values); };
  q.choosePrinter = [&ws]() -> std::optional<PrinterChoice> {
    ChoosePrinterRequest request;
    request.caption = oem("Drucker");
    const std::optional<ChoosePrinterResult> chosen = ws.host.ui.show(request);
    if (!chosen) return std::nullopt;
    return PrinterChoice{PrinterLabel(chosen->name), chosen->landscape};
  };
  // Asked again whenever the form is activated: another window may have changed the printer.
  q.currentPrinterLabel = [&ws] { return PrinterLabel(currentPrinter(ws).name); };
  const std::optional<PrintConfigResult> r = ws.host.ui.show(q);
  if (!r) {
    ws.interaction.abort = true;
    return;
  }
  const PrintConfigOutcome outcome = ApplyPrintConfigResult(ws.settings.config, mode, *r);
  bool paint = false;
  for (const PrintStep step : outcome.steps) {
    switch (step) {
      case PrintStep::SetOrientation:  // the print request carries the orientation
        break;
      case PrintStep::ResetGraphicsWindow:  // the print maps the whole, unzoomed drawing anyway
      case PrintStep::PaintScreen:
        if (ws.output.display.invalidate) ws.output.display.invalidate();
        break;
      case PrintStep::BeginDocument:
        break;
      case PrintStep::PaintPrinter:
        paint = true;
        break;
      case PrintStep::EndDocument:
        // Setup mode's empty document only makes a Windows driver take its settings; here it
        // would print a blank page, so there is no document without a drawing.
        if (paint) printDrawing(ws, outcome.layout, documentName(ws, ""));
        break;
      case PrintStep::ShowPrinterInfo:
        ws.host.ui.show(MakePrinterInfoRequest(printer));
        break;
    }
    if (ws.interaction.abort) return;
  }
}

// The caption a macro print names its document with.
std::string macroOutputName(MacroOutput output) {
  switch (output) {
    case MacroOutput::StandardOutput:
      return oem("Standardausdruck");
    case MacroOutput::Excerpt:
      return oem("Auszug");
    case MacroOutput::Quick1:
      return "Quick 1";
    case MacroOutput::Quick2:
      return "Quick 2";
    case MacroOutput::ProductionDrawing:
      return oem("Zeichnung");
    case MacroOutput::Characteristic:
      return oem("Federkennlinie");
    case MacroOutput::Goodman:
      return oem("Goodman-Diagramm");
    case MacroOutput::HaighGoodman:
      return oem("Haigh-Goodman-Diagramm");
  }
  return {};
}

// ---- Configuration dialog ----

// The dialog's "...", "Config" and "Edit" buttons through the value requests. A cancel there
// only keeps the field's text: the dialog stays open, so the flag is cleared again.
class SessionConfigChoosers final : public ConfigFormChoosers {
 public:
  explicit SessionConfigChoosers(Session& ws) : ws_(ws) {}

  std::optional<std::string> chooseFolder(const std::string& start) override {
    std::string result;
    ChooseFolder(ws_, start, result);
    ws_.interaction.abort = false;
    return result;  // the start folder again when cancelled
  }
  std::optional<std::string> chooseFile(const std::string& current, const std::string& filter) override {
    std::string result;
    ChooseFileFrom(ws_, current, patternOf(filter), result);
    return taken(result);
  }
  std::optional<std::string> configurePlotLine(const std::string& line) override {
    std::string result = line;
    PlotConfigurationForm(ws_, result);
    return taken(result);
  }
  std::optional<std::string> enterText(const std::string& prompt, int maxLength, const std::string& text) override {
    std::string result = text;
    EnterText(ws_, prompt, maxLength, result);
    return taken(result);
  }

 private:
  std::optional<std::string> taken(const std::string& result) {
    if (!ws_.interaction.abort) return result;
    ws_.interaction.abort = false;
    return std::nullopt;
  }
  // The file services take a bare pattern; the dialog's filters come as "text|pattern".
  static std::string patternOf(const std::string& filter) {
    const std::size_t bar = filter.find('|');
    if (bar == std::string::npos) return filter;
    const std::size_t end = filter.find('|', bar + 1);
    return filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
  }

  Session& ws_;
};

ConfigFormContext configContext(Session& ws, ConfigFormChoosers& choosers) {
  ConfigFormContext c;
  c.applicationTitle = kAppTitle;
  c.programTitle = kProgramTitle;
  c.workingDir = withSeparator(workingFolder(ws));
  c.configDir = ws.settings.start.configDir;
  c.defaultTempDir = ws.host.tempRoot;
  for (int device = 1; device <= 7; ++device) c.deviceNames.push_back(DeviceChoiceText(ReportDeviceFromCode(device)));
  c.fileName = oem(ws.doc.spring.fileName);
  c.dateTime = todayText(ws.settings.config.num) + " " + timeText();
  c.screen = ws.host.screen;
  HelpProvider* help = ws.host.help;
  c.helpHint = [help](std::uint16_t number) { return help ? help->hint(number) : std::string(); };
  c.choosers = &choosers;
  return c;
}

// What the running program does about changed settings.
void actOnConfigChanges(Session& ws, const ConfigChanges& changes) {
  if (changes.folders) CheckFolders(ws);
  if (changes.windowSize) SetupWindowSize(ws);
  if (changes.redraw || changes.windowSize || changes.numberFormat) {
    Refresh(ws);
    ws.interaction.abort = false;
  }
  // The window takes its background colour from the configuration when it repaints.
  if ((changes.background || changes.windowSize) && ws.output.display.invalidate) ws.output.display.invalidate();
}

}  // namespace

// ---- File ----

void FilePrint(Session& ws) {
  ws.interaction.abort = false;
  runPrintConfig(ws, PrintConfigMode::Print);
}

void FilePrinterSetup(Session& ws) {
  ws.interaction.abort = false;
  runPrintConfig(ws, PrintConfigMode::Setup);
}

void FilePrintMacro(Session& ws) {
  // Cleared like every other command: a flag left from the last command would stop the macro
  // after its first output.
  ws.interaction.abort = false;
  if (ShowMessagesInstead(ws)) return;
  const std::optional<PrintMacroResult> r =
      ws.host.ui.show(MakePrintMacroRequest(ws.settings.config.printMacroValue, kAppTitle));
  if (!r) {
    ws.interaction.abort = true;
    return;
  }
  ws.settings.config.printMacroValue = ApplyPrintMacroResult(ws.settings.config.printMacroValue, *r);
  for (const MacroJob& job : PrintMacroJobs(ws.settings.config.printMacroValue)) {
    switch (job.kind) {
      case MacroJobKind::Report: {
        const MacroReportDevice printer(ws.settings.config);
        if (job.output == MacroOutput::Excerpt)
          WriteExcerptReport(ws);
        else
          WriteStandardReport(ws);
        break;
      }
      case MacroJobKind::View:
        ShowView(ws, ViewKindFromNumber(job.view).value_or(ViewKind::Quick1), DeviceCode::Screen);
        if (!ws.interaction.abort)
          printDrawing(ws, ApplyPrintPreset(job.preset, LayoutFromConfig(ws.settings.config)),
                       documentName(ws, macroOutputName(job.output)));
        break;
      case MacroJobKind::Drawing:
        DrawProductionDrawing(ws, DeviceCode::Screen);
        if (!ws.interaction.abort)
          printDrawing(ws, ApplyPrintPreset(job.preset, LayoutFromConfig(ws.settings.config)),
                       documentName(ws, macroOutputName(job.output)));
        break;
    }
    if (ws.interaction.abort) return;
  }
}

namespace {

// A length in millimetres as the sheet message writes it: at most one decimal, "." always.
std::string mmText(Real v) {
  NumberSettings plain;
  std::string t = trim(fmtFixedDec(plain, 1, v));
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  return t;
}

// The message when the printer cannot mark a sheet drawing's frame at true size.
std::string sheetTooLargeText(const Session& ws, const DrawingSheet& sheet, const PaperPage& paper) {
  std::string text = captionPrint(ws.settings.config.language, CapPrint::BlattZuGross);
  const std::string name =
      std::string(sheet.a3() ? "A3" : "A4") + " (" + mmText(sheet.widthMm) + " x " + mmText(sheet.heightMm) + " mm)";
  const std::string area =
      mmText(paper.widthMm - paper.left - paper.right) + " x " + mmText(paper.heightMm - paper.top - paper.bottom);
  auto replaceAll = [&text](const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  };
  replaceAll("%s", name);
  replaceAll("%p", area);
  replaceAll("%m", mmText(sheet.frameMargin));
  return oem(text);
}

// The printer's mapping of the window's drawing on a page: a drawing on a sheet at true size
// (nullopt, after the message, when the printer cannot mark its frame), any other stretched to the
// page by the layout's margins and scales.
std::optional<ViewMapping> pageMapping(Session& ws, const PrintLayout& layout, const PageGeometry& page) {
  ViewMapping view;
  view.adopt(ws.output.display);
  const DrawingSheet& sheet = ws.output.display.sheet;
  if (sheet.stated() && page.paperWidthMm > 0 && page.paperHeightMm > 0 && page.dpiX > 0 && page.dpiY > 0) {
    const Real pxX = page.dpiX / 25.4L, pxY = page.dpiY / 25.4L;
    PaperPage paper;
    paper.widthMm = page.paperWidthMm;
    paper.heightMm = page.paperHeightMm;
    paper.left = page.offsetLeftMm;
    paper.top = page.offsetTopMm;
    paper.right = paper.widthMm - paper.left - page.width / pxX;
    paper.bottom = paper.heightMm - paper.top - page.height / pxY;
    const SheetPlacement at = PlaceSheet(sheet, paper);
    if (!at.fits) {
      ShowError(ws, sheetTooLargeText(ws, sheet, paper));
      return std::nullopt;
    }
    return SheetMapping(view, at.x * pxX, at.y * pxY, (at.x + at.width) * pxX, (at.y + at.height) * pxY);
  }
  PrintPage p;
  p.pageWidth = page.width;
  p.pageHeight = page.height;
  p.marginX = layout.originX;
  p.marginY = layout.originY;
  p.scaleX = layout.scaleX;
  p.scaleY = layout.scaleY;
  return PrinterMapping(view, p);
}

// The whole canvas in the background colour: pictures and pages in the screen's colours.
void fillBackground(Canvas& canvas, const PageGeometry& page, uint32_t background) {
  const int xy[8] = {0, 0, page.width, 0, page.width, page.height, 0, page.height};
  canvas.setPenColor(background);
  canvas.setBrushColor(background);
  canvas.polygon(xy, 4);
}

// The page as printed: the printer's colours (asPrinted) or the screen's on its background.
bool paintPrintedPage(Session& ws, const PrintLayout& layout, Canvas& canvas, const PageGeometry& page,
                      bool asPrinted) {
  const std::optional<ViewMapping> mapping = pageMapping(ws, layout, page);
  if (!mapping) {
    ws.interaction.abort = true;
    return false;
  }
  ReplayStyle style = PrinterReplayStyle(ws.settings.config);
  style.monochrome = layout.monochrome;
  if (!asPrinted) {
    style = ScreenReplayStyle(ws.settings.config);
    style.penWidthFactor = PrinterReplayStyle(ws.settings.config).penWidthFactor;
    fillBackground(canvas, page, style.background);
  }
  style.frame = layout.border;
  if (Replay(ws.output.display, *mapping, canvas, style) == ReplayStatus::Done) return true;
  ws.interaction.abort = true;
  return false;
}

}  // namespace

PrintDrawingRequest MakePrintDrawingRequest(Session& ws, const PrintLayout& layout, const std::string& name) {
  PrintDrawingRequest q;
  q.documentName = name;
  // A drawing on a sheet is printed on the sheet's paper, the way the sheet lies.
  const DrawingSheet& sheet = ws.output.display.sheet;
  q.ownSheet = sheet.stated();
  q.landscape = q.ownSheet ? sheet.landscape() : layout.landscape;
  q.a3 = q.ownSheet && sheet.a3();
  q.pdfProposal = proposeSaveFile(ws.doc.spring, "pdf", kAppTitle, ws.settings.config.dataDir).path();
  q.paint = [&ws, layout](Canvas& canvas, const PageGeometry& page) {
    return paintPrintedPage(ws, layout, canvas, page, true);
  };
  return q;
}

void FileExportPicture(Session& ws) {
  ws.interaction.abort = false;
  ExportPictureRequest q;
  q.caption = "Export Picture";
  // The window adds the extension of the kind chosen.
  const SaveProposal proposal = proposeSaveFile(ws.doc.spring, {}, kAppTitle, ws.settings.config.dataDir);
  q.folder = proposal.folder;
  q.defaultName = proposal.name;
  // The window's nominal client size: what the screen shows the drawing at.
  q.size.width = ws.output.display.W + 1;
  q.size.height = ws.output.display.H + 1;
  q.size.dpiX = ws.host.screen.dpiX;
  q.size.dpiY = ws.host.screen.dpiY;
  q.background = ScreenReplayStyle(ws.settings.config).background;
  const int language = ws.settings.config.language;
  q.colourLabel = captionPrint(language, CapPrint::Farben);
  q.colourItems = {captionPrint(language, CapPrint::WieGedruckt), captionPrint(language, CapPrint::WieBildschirm)};
  q.asPrinted = true;
  q.paint = [&ws](Canvas& canvas, const PageGeometry& page, bool asPrinted) {
    ViewMapping view;
    view.adopt(ws.output.display);
    view.fitClient(page.width, page.height);
    const ReplayStyle style = PictureReplayStyle(ws.settings.config, asPrinted);
    fillBackground(canvas, page, style.background);
    if (Replay(ws.output.display, view, canvas, style) == ReplayStatus::Done) return true;
    ws.interaction.abort = true;
    return false;
  };
  q.svg = [&ws](bool asPrinted) {
    std::string svg = RenderDisplayListSvg(ws, asPrinted);
    return ws.interaction.abort ? std::string() : svg;
  };
  // A PDF is a printed page: the print layout, in the printer's colours or the screen's.
  const PrintLayout layout = LayoutFromConfig(ws.settings.config);
  q.pageLayout = MakePrintDrawingRequest(ws, layout, documentName(ws, ""));
  q.paintPage = [&ws, layout](Canvas& canvas, const PageGeometry& page, bool asPrinted) {
    return paintPrintedPage(ws, layout, canvas, page, asPrinted);
  };
  if (!ws.host.ui.show(q)) ws.interaction.abort = true;
}

void FileConfig(Session& ws) {
  ws.interaction.abort = false;
  SessionConfigChoosers choosers(ws);
  int page = 0;
  for (;;) {
    const ConfigFormRequest request = MakeConfigFormRequest(ws.settings.config, configContext(ws, choosers), page);
    const std::optional<ConfigFormResult> result = ws.host.ui.show(request);
    if (!result) {
      ws.interaction.abort = true;
      return;
    }
    const ConfigFormOutcome outcome = FinishConfigForm(ws.settings.config, request, result);
    for (const std::string& message : outcome.messages) ShowError(ws, message);
    ConfigChanges changes = outcome.followUp.changes;
    if (outcome.followUp.import) {
      const Configuration before = ws.settings.config;
      ws.settings.start.configDir = outcome.followUp.import->configDir;
      ws.settings.start.shortName = outcome.followUp.import->shortName;
      ReadConfiguration(ws);
      ws.interaction.abort = false;
      CheckFolders(ws);
      changes = ConfigChangesBetween(before, ws.settings.config);
    }
    if (outcome.followUp.writeFile) {
      WriteConfiguration(ws);
      ws.interaction.abort = false;  // its failure was reported; the dialog opens again
    }
    actOnConfigChanges(ws, changes);
    if (!outcome.followUp.reopen) return;
    page = result->page;
  }
}

// ---- View ----

void ViewStandard(Session& ws) {
  ws.interaction.abort = false;
  WriteStandardReport(ws);
}

void ViewExcerpt(Session& ws) {
  ws.interaction.abort = false;
  WriteExcerptReport(ws);
}

namespace {

// A view or the spring drawing on the screen; the print form's preset follows what is shown.
void showView(Session& ws, ViewKind kind) {
  ws.interaction.abort = false;
  ws.printSetup.preset = 0;
  ShowView(ws, kind, DeviceCode::Screen);
}

void showDrawing(Session& ws, SpringView view, bool askAngle) {
  ws.interaction.abort = false;
  ws.printSetup.preset = 2;
  DrawSpring(ws, view, DeviceCode::Screen, askAngle);
}

}  // namespace

void ViewQuick1(Session& ws) { showView(ws, ViewKind::Quick1); }

void ViewQuick2(Session& ws) { showView(ws, ViewKind::Quick2); }

void ViewCharLine(Session& ws) { showView(ws, ViewKind::Characteristic); }

void ViewGoodman(Session& ws) { showView(ws, ViewKind::Goodman); }

void ViewHaighGoodman(Session& ws) { showView(ws, ViewKind::Haigh); }

// These two are cleared like their neighbours: a flag left set by the last command would let
// the view clear the window and then stop, leaving it empty.
void ViewRmT(Session& ws) { showView(ws, ViewKind::Strength); }

void ViewSigmaBT(Session& ws) { showView(ws, ViewKind::BendingStress); }

void ViewProductionDrawing(Session& ws) {
  ws.interaction.abort = false;
  ws.printSetup.preset = 0;
  DrawProductionDrawing(ws, DeviceCode::Screen);
}

void ViewDrawingFront(Session& ws) { showDrawing(ws, SpringView::Front, false); }

void ViewDrawingAngle(Session& ws) { showDrawing(ws, SpringView::Front, true); }

void ViewDrawingSide(Session& ws) { showDrawing(ws, SpringView::Side, false); }

void ViewErrorMessages(Session& ws) {
  ws.interaction.abort = false;
  PrintMessageList(ws);
}

void ViewMessageList(Session& ws) {
  const Captions captions(ws.settings.config.language);
  ws.host.ui.show(MessageListRequest{plainCaption(captions.a(CapA::Meldungsliste)), captions.a(CapA::Leeren)});
}

// ---- CAD ----

void CadFrontView(Session& ws) {
  ws.interaction.abort = false;
  DrawSpring(ws, SpringView::Front, DeviceCode::Ask, true);
}

void CadSideView(Session& ws) {
  ws.interaction.abort = false;
  DrawSpring(ws, SpringView::Side, DeviceCode::Ask, false);
}

void CadDiagrams(Session& ws) {
  ws.interaction.abort = false;
  ChooseDiagram(ws);
}

}  // namespace velk
