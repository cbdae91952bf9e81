// The Edit, View, CAD, print, configuration, documentation, spreadsheet and help commands of the
// main window on a shipped example spring, driven through the scripted UI.
#include "commands/menucommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "calc/calculate.h"
#include "commands/springfile.h"
#include "dialogs/configform.h"
#include "dialogs/configio.h"
#include "dialogs/inputforms.h"
#include "draw/displaylist.h"
#include "graphics/output.h"
#include "report/reportwriter.h"
#include "reportui/printconfig.h"
#include "support/fixture.h"

namespace velk::test {
namespace {

using Kind = Request::Kind;

const std::string kExamples = std::string(VELK_SOURCE_DATA_DIR) + "/examples/";

// Counts what a replay draws.
class CountingCanvas : public Canvas {
 public:
  int marks = 0;
  void setPenColor(uint32_t) override {}
  void setBrushColor(uint32_t) override {}
  void setTextColor(uint32_t) override {}
  void setPenStyle(int) override {}
  void setPenWidth(int) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override { ++marks; }
  void line(int, int, int, int) override { ++marks; }
  void ellipse(int, int, int, int) override { ++marks; }
  void arc(int, int, int, int, int, int, int, int) override { ++marks; }
  void polygon(const int*, int) override { ++marks; }
  void text(int, int, const std::string&, const FontSpec&) override { ++marks; }
};

// A loaded example (flat strip "uhrfeder"), material tables copied into a folder of the test,
// the window empty, nothing modified and nothing asked yet.
class MenuCommands : public SessionTest {
 protected:
  MenuCommands() {
    for (const char* name : {"velkwst.dbf", "talmwst.dbf"})
      std::filesystem::copy_file(std::string(VELK_SOURCE_DATA_DIR) + "/" + name, tables.file(name));
    ws.settings.config.dbfDir = tables.path();
    ws.settings.config.tempDir = temp.path();
    ws.settings.start.configDir = dir.path();
    readInputFile(ws, kExamples + "uhrfeder.vlk");
    EXPECT_FALSE(ws.interaction.abort);
    EXPECT_EQ(ws.doc.spring.crossSection, 1);
    EXPECT_FALSE(ws.doc.messages.fatal);
    ws.doc.spring.modified = false;
    ClearDisplay(ws.output.display);
    ui.clearRequests();
  }

  // Every calculation writes cT; a mark shows whether one ran.
  void markResults() { ws.doc.spring.cT = -1; }
  bool calculated() const { return ws.doc.spring.cT != -1; }
  bool drawn() const { return !ws.output.display.records.empty(); }
  // The texts the window's drawing shows.
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const std::string& r : ws.output.display.records)
      if (const ParsedRecord p = ParseRecord(r); p.code == kRecText) texts.emplace_back(p.text);
    return texts;
  }
  // The window shows the fatal state: the calculation's messages and no value of the spring.
  void expectFatalState() const {
    const std::vector<std::string> texts = shownTexts();
    std::vector<std::string> messages;
    for (int i = 0; i < ws.doc.messages.count; ++i)
      messages.push_back(toDisplay(ws.settings.num(), ws.doc.messages.entries[static_cast<std::size_t>(i)]));
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(std::find(texts.begin(), texts.end(), messages[0]), texts.end()) << "the messages";
    for (const std::string& t : texts)
      if (std::find(messages.begin(), messages.end(), t) == messages.end())
        EXPECT_EQ(t.find(" = "), std::string::npos) << "a value is shown: " << t;
  }
  int count(Kind kind) const {
    int n = 0;
    for (const Request& r : ui.requests()) n += r.kind == kind;
    return n;
  }

  TempDir tables;
  TempDir temp;
};

// ---- Edit ----

TEST_F(MenuCommands, EditCommandsFollowTheirPattern) {
  struct Case {
    const char* name;
    void (*command)(Session&);
    std::function<std::vector<Answer>(Session&)> answers;
    bool abort, modified, calc, drawn;
  };
  const auto ends = [](Session& s) {
    return std::vector<Answer>{Answer::With(buildSpringEndsRequest(s.doc.spring, s.settings.config.num, {}).controls)};
  };
  const auto application = [](Session& s) {
    return std::vector<Answer>{Answer::With(buildApplicationRequest(s.doc.spring, s.settings.config.num, {}).controls)};
  };
  const auto just = [](std::vector<Answer> a) { return [a](Session&) { return a; }; };
  const Case cases[] = {
      {"text ok", EditText, just({Answer::With(SpringTextsResult{"Neu", "", "N-1", "", ""})}), false, true, false,
       false},
      {"text cancel", EditText, just({Answer::Cancel()}), true, false, false, false},
      {"ends ok", EditSpringEnds, ends, false, true, true, true},
      {"ends cancel still calculates", EditSpringEnds, just({Answer::Cancel()}), true, false, true, true},
      {"application ok", EditApplication, application, false, true, true, true},
      {"application cancel still calculates", EditApplication, just({Answer::Cancel()}), true, false, true, true},
      {"material ok", EditMaterial, just({Answer::Choice(5)}), false, true, true, true},
      {"material cancel", EditMaterial, just({Answer::Cancel()}), true, false, false, false},
      {"recalculation", EditRecalculation, just({Answer::Online({}, OnlineClose::Close)}), false, true, true, true},
      {"dimensioning", EditDimensioning, just({Answer::Online({}, OnlineClose::Close)}), false, true, true, true},
      {"calculation settings unchanged", EditCalculation, just({Answer::With(CalcSettingsResult{0, 0})}), false, true,
       false, false},
      {"calculation settings cancel", EditCalculation, just({Answer::Cancel()}), true, false, false, false},
      {"quick cancelled in its first form", EditQuick, just({Answer::Cancel()}), true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    readInputFile(ws, kExamples + "uhrfeder.vlk");
    ws.doc.spring.modified = false;
    ClearDisplay(ws.output.display);
    markResults();
    ws.interaction.abort = true;  // left over from an earlier command: every command clears it first
    for (Answer& a : c.answers(ws)) ui.push(std::move(a));
    c.command(ws);
    EXPECT_EQ(ws.interaction.abort, c.abort);
    EXPECT_EQ(ws.doc.spring.modified, c.modified);
    EXPECT_EQ(calculated(), c.calc);
    EXPECT_EQ(drawn(), c.drawn);
    EXPECT_TRUE(ui.scriptDone());
  }
}

TEST_F(MenuCommands, FormResultsReachTheSpring) {
  SpringEndsResult bent = buildSpringEndsRequest(ws.doc.spring, ws.settings.config.num, {}).controls;
  bent.formiIndex = 1;
  bent.li = "12";
  bent.ri = "3";
  ui.script({Answer::With(bent)});
  EditSpringEnds(ws);
  EXPECT_EQ(ws.doc.spring.formi, 2);
  EXPECT_EQ(ws.doc.spring.li, 12);
  EXPECT_EQ(ws.doc.spring.rbi, 3);
  ASSERT_EQ(ui.shown<SpringEndsRequest>().size(), 1u);
  EXPECT_EQ(ui.shown<SpringEndsRequest>()[0].helpNumber, 9060);

  ApplicationResult dynamic = buildApplicationRequest(ws.doc.spring, ws.settings.config.num, {}).controls;
  dynamic.statdynIndex = 1;
  dynamic.freq = "4";
  ui.script({Answer::With(dynamic)});
  EditApplication(ws);
  EXPECT_EQ(ws.doc.spring.statdyn, 2);
  EXPECT_EQ(ws.doc.spring.freq, 4);
}

TEST_F(MenuCommands, ChangedCrossSectionAsksForAMaterialOfTheNewOne) {
  markResults();
  ui.script({Answer::With(CalcSettingsResult{1, 0}), Answer::Choice(1)});
  EditCalculation(ws);
  EXPECT_FALSE(ws.interaction.abort);
  EXPECT_EQ(ws.doc.spring.crossSection, 2);
  ASSERT_EQ(count(Kind::Browse), 1);
  for (const Request& r : ui.requests()) {
    if (r.kind == Kind::Browse) {
      EXPECT_NE(lower(r.offered).find("talmwst"), std::string::npos) << r.offered;
    }
  }
  EXPECT_EQ(ws.doc.spring.matNoRound, 1);
  EXPECT_TRUE(calculated());
  EXPECT_TRUE(drawn());
  EXPECT_TRUE(ws.doc.spring.modified);
}

TEST_F(MenuCommands, CancelledMaterialKeepsTheCrossSection) {
  const std::string material = ws.doc.spring.matName;
  markResults();
  ui.script({Answer::With(CalcSettingsResult{1, 0}), Answer::Cancel()});
  EditCalculation(ws);
  EXPECT_TRUE(ws.interaction.abort);
  EXPECT_EQ(ws.doc.spring.crossSection, 1) << "a strip material under a wire cross-section";
  EXPECT_EQ(ws.doc.spring.matName, material);
  EXPECT_FALSE(ws.doc.spring.modified);
  EXPECT_FALSE(calculated());
}

TEST_F(MenuCommands, DesignModeWithoutMaterialDataChoosesOneFirst) {
  ws.doc.spring.sigman = 0;
  ui.script({Answer::Cancel()});
  EditRecalculation(ws);
  EXPECT_TRUE(ws.interaction.abort);
  EXPECT_EQ(count(Kind::Browse), 1);
  EXPECT_EQ(count(Kind::Online), 0) << "no table without material";
  EXPECT_FALSE(ws.doc.spring.modified);

  ui.clearRequests();
  ws.doc.spring.sigman = 0;
  ui.script({Answer::Choice(5), Answer::Online({}, OnlineClose::Close)});
  EditRecalculation(ws);
  EXPECT_FALSE(ws.interaction.abort);
  EXPECT_EQ(ws.doc.spring.matNoFlat, 5);
  EXPECT_GT(ws.doc.spring.sigman, 1);
  EXPECT_EQ(count(Kind::Online), 1);
  EXPECT_TRUE(ws.doc.spring.modified);
}

TEST_F(MenuCommands, FatalDesignPassShowsTheFatalStateBesideTheTable) {
  // Pass 1 draws the quick view; pass 2 (t = 0) ends fatally: the window shows the messages and
  // no stale value, and the message window does not open over the table. After the table the
  // refresh opens it once.
  std::vector<std::string> drawnAtPass2;
  ui.script({Answer::Online({{2, "0"}}), Answer::Acting<OnlineFormRequest>([&](const OnlineFormRequest& q) {
               drawnAtPass2 = shownTexts();
               OnlineFormResult r;
               r.inText = q.table.inText;
               r.how = OnlineClose::Close;
               return r;
             }),
             Answer::Cancel()});
  EditRecalculation(ws);
  EXPECT_TRUE(ws.doc.messages.fatal);
  EXPECT_EQ(count(Kind::Online), 2);
  EXPECT_EQ(count(Kind::Radio), 1);
  EXPECT_EQ(ui.requests().back().kind, Kind::Radio);
  EXPECT_TRUE(ws.doc.spring.modified);
  EXPECT_EQ(drawnAtPass2, shownTexts());
  expectFatalState();
}

// ---- View and CAD ----

TEST_F(MenuCommands, SaveDialogsProposeTheSpringsNameInItsFolder) {
  // The spring as a file in a folder of its own.
  const std::string folder = dir.path() + "federn";
  std::filesystem::create_directory(folder);
  ws.doc.spring.dataDir = folder + "/";
  ws.doc.spring.fileName = "uhr";
  const struct {
    const char* name;
    std::function<void()> ask;
    const char* proposed;
  } cases[] = {
      {"save as", [&] { FileSaveAs(ws); }, "uhr.vlk"},
      {"DXF", [&] { OpenDrawing(ws, DeviceCode::Dxf, "VELK"); }, "uhr.dxf"},
      {"IGES", [&] { OpenDrawing(ws, DeviceCode::Iges, "VELKQUIK"); }, "uhr.igs"},
      {"tab drawing file", [&] { OpenDrawing(ws, DeviceCode::Tab, "VELK"); }, "uhr.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clearShown();
    ui.script({Answer::Cancel()});
    c.ask();
    ASSERT_EQ(ui.shown<SaveFileRequest>().size(), 1u);
    EXPECT_EQ(ui.shown<SaveFileRequest>()[0].folder, folder);
    EXPECT_EQ(ui.shown<SaveFileRequest>()[0].defaultName, c.proposed);
  }
  // The picture export adds the extension of the kind chosen; printing into a PDF proposes one.
  ui.script({Answer::Cancel()});
  FileExportPicture(ws);
  ASSERT_EQ(ui.shown<ExportPictureRequest>().size(), 1u);
  EXPECT_EQ(ui.shown<ExportPictureRequest>()[0].folder, folder);
  EXPECT_EQ(ui.shown<ExportPictureRequest>()[0].defaultName, "uhr");
  EXPECT_EQ(MakePrintDrawingRequest(ws, PrintLayout{}, "x").pdfProposal, folder + "/uhr.pdf");

  // A spring without a file: drawings keep the view's name in the CAD folder.
  ws.doc.spring.fileName.clear();
  ws.settings.config.cadDir = dir.path() + "cad";
  ui.clearShown();
  ui.script({Answer::Cancel()});
  OpenDrawing(ws, DeviceCode::Dxf, "VELKQUIK");
  ASSERT_EQ(ui.shown<SaveFileRequest>().size(), 1u);
  EXPECT_EQ(ui.shown<SaveFileRequest>()[0].folder, dir.path() + "cad");
  EXPECT_EQ(ui.shown<SaveFileRequest>()[0].defaultName, "VELKQUIK.dxf");
}

TEST_F(MenuCommands, ViewCommandsDrawIntoTheWindow) {
  struct Case {
    const char* name;
    void (*command)(Session&);
    std::vector<Answer> answers;
  };
  const Case cases[] = {
      {"quick 1", ViewQuick1, {}},
      {"quick 2", ViewQuick2, {}},
      {"characteristic", ViewCharLine, {}},
      {"goodman", ViewGoodman, {}},
      {"haigh-goodman", ViewHaighGoodman, {}},
      {"Rm = f(t)", ViewRmT, {}},
      {"sigma b = f(t)", ViewSigmaBT, {}},
      {"drawing", ViewDrawingFront, {}},
      {"drawing at an angle", ViewDrawingAngle, {Answer::Yes()}},
      {"side view", ViewDrawingSide, {}},
  };
  std::vector<std::vector<std::string>> drawings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDisplay(ws.output.display);
    ws.interaction.abort = true;  // a flag left set must not leave the window empty
    for (const Answer& a : c.answers) ui.push(a);
    c.command(ws);
    EXPECT_FALSE(ws.interaction.abort);
    EXPECT_GT(ws.output.display.records.size(), 10u);
    for (const auto& other : drawings) EXPECT_NE(other, ws.output.display.records) << "the same sheet as another view";
    drawings.push_back(ws.output.display.records);
  }
  EXPECT_EQ(ui.shown<InstallationAngleRequest>().size(), 1u);
}

TEST_F(MenuCommands, FatalSpringShowsTheMessageWindowInsteadOfAView) {
  ViewQuick1(ws);  // values of a good calculation in the window, which must not stay
  ws.doc.spring.t = std::numeric_limits<Real>::quiet_NaN();
  CalculateSpring(ws);
  ASSERT_TRUE(ws.doc.messages.fatal);
  for (void (*command)(Session&) : {ViewQuick1, ViewGoodman, ViewDrawingFront, FilePrintMacro}) {
    ui.clearRequests();
    ui.script({Answer::Cancel()});
    command(ws);
    expectFatalState();
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].kind, Kind::Radio);
    EXPECT_EQ(u8(ui.requests()[0].prompt), "Berechnungsmodul meldet Warnungen oder Fehler, siehe Ursache und Abhilfe.");
  }
}

TEST_F(MenuCommands, CadOutputAsksForTheDevice) {
  ui.script({Answer::Cancel()});
  CadSideView(ws);
  EXPECT_TRUE(ws.interaction.abort);
  EXPECT_FALSE(drawn());
  ASSERT_EQ(ui.requests().size(), 1u);
  EXPECT_EQ(ui.requests()[0].kind, Kind::Radio) << "the device choice";
}

// ---- Printing and the picture ----

TEST_F(MenuCommands, PrintStoresTheLayoutAndPrintsTheDrawing) {
  ViewQuick1(ws);
  PrintConfigValues values;
  values.scaleX = "2";
  values.originY = "15";
  values.landscape = true;
  values.monochrome = false;
  ui.script({Answer::With(PrintConfigResult{values}), Answer::With(PrintDrawingResult{})});
  FilePrint(ws);
  EXPECT_FALSE(ws.interaction.abort);
  EXPECT_EQ(ws.settings.config.printScaleX, 2);
  EXPECT_EQ(ws.settings.config.printOriginY, 15);
  EXPECT_EQ(ws.settings.config.printOrientation, 2);
  const auto prints = ui.shown<PrintDrawingRequest>();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_TRUE(prints[0].landscape);
  CountingCanvas page;
  EXPECT_TRUE(prints[0].paint(page, PageGeometry{2000, 1400, 300, 300}));
  EXPECT_GT(page.marks, 20);

  ui.script({Answer::Cancel()});
  FilePrint(ws);
  EXPECT_TRUE(ws.interaction.abort);
  EXPECT_EQ(ui.shown<PrintDrawingRequest>().size(), 1u) << "nothing printed after cancel";
}

TEST_F(MenuCommands, ThePrinterButtonAsksThePlatformAndTheFormFollowsIt) {
  std::optional<PrinterChoice> chosen, cancelled;
  ui.script({Answer::Acting<PrintConfigRequest>([&](const PrintConfigRequest& q) {
               EXPECT_TRUE(q.choosePrinter) << "the button is wired";
               chosen = q.choosePrinter();
               cancelled = q.choosePrinter();
               return PrintConfigResult{q.values};
             }),
             Answer::With(ChoosePrinterResult{"lp", true}), Answer::Cancel(), Answer::With(PrinterInfoResult{})});
  FilePrinterSetup(ws);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->label, std::string(38, ' ') + "lp") << "right-aligned in 40 characters";
  EXPECT_TRUE(chosen->landscape);
  EXPECT_FALSE(cancelled.has_value());
  const auto asked = ui.shown<ChoosePrinterRequest>();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Drucker");
}

TEST_F(MenuCommands, PrinterSetupPrintsNothing) {
  ui.script({Answer::With(PrintConfigResult{}), Answer::With(PrinterInfoResult{})});
  FilePrinterSetup(ws);
  EXPECT_FALSE(ws.interaction.abort);
  EXPECT_TRUE(ui.shown<PrintDrawingRequest>().empty());
  EXPECT_EQ(ui.shown<PrinterInfoRequest>().size(), 1u);
}

TEST_F(MenuCommands, PrintMacroPrintsTheCheckedGraphicsInBoxOrder) {
  PrintMacroResult boxes;
  for (int box : {8, 3, 6, 5}) boxes.checked[box - 1] = true;
  ui.script({Answer::With(boxes)});
  for (int i = 0; i < 4; ++i) ui.push(Answer::With(PrintDrawingResult{}));
  FilePrintMacro(ws);
  EXPECT_FALSE(ws.interaction.abort);
  EXPECT_EQ(ws.settings.config.printMacroValue, (1 << 2) | (1 << 4) | (1 << 5) | (1 << 7));
  const auto prints = ui.shown<PrintDrawingRequest>();
  ASSERT_EQ(prints.size(), 4u);
  const char* order[] = {"Quick 1", "Zeichnung", "Federkennlinie", "Haigh-Goodman-Diagramm"};
  for (int i = 0; i < 4; ++i) {
    const std::string& name = prints[static_cast<std::size_t>(i)].documentName;
    EXPECT_EQ(name.substr(name.size() - std::string(order[i]).size()), order[i]) << name;
  }
  EXPECT_TRUE(prints[1].landscape) << "the production drawing's sheet is landscape";
  EXPECT_TRUE(prints[0].landscape);
  // The last view is still in the window: its print draws it.
  CountingCanvas page;
  EXPECT_TRUE(prints[3].paint(page, PageGeometry{2000, 1400, 300, 300}));
  EXPECT_GT(page.marks, 20);
}

TEST_F(MenuCommands, PrintMacroReportGoesToThePrinterAndAFailureStopsTheRest) {
  ws.settings.config.textDevice = 1;
  ws.settings.config.textDeviceAsk = true;
  PrintMacroResult boxes;
  boxes.checked[0] = boxes.checked[2] = true;
  ui.script({Answer::With(boxes)});
  FilePrintMacro(ws);
  EXPECT_EQ(count(Kind::Print), 1) << "the standard output on the printer without asking for the device";
  EXPECT_TRUE(ws.interaction.abort) << "there is no printer here";
  EXPECT_TRUE(ui.shown<PrintDrawingRequest>().empty()) << "the macro stops at the failed print";
  EXPECT_EQ(ws.settings.config.textDevice, 1);
  EXPECT_TRUE(ws.settings.config.textDeviceAsk);
}

TEST_F(MenuCommands, PrintMacroCancelPrintsNothingAndKeepsTheSelection) {
  ws.settings.config.printMacroValue = 1 << 2;
  ui.script({Answer::Cancel()});
  FilePrintMacro(ws);
  EXPECT_TRUE(ws.interaction.abort);
  EXPECT_EQ(ws.settings.config.printMacroValue, 1 << 2);
  EXPECT_TRUE(ui.shown<PrintDrawingRequest>().empty());
}

TEST_F(MenuCommands, ExportPicturePaintsTheWindowAtItsSize) {
  ViewGoodman(ws);
  ui.script({Answer::With(ExportPictureResult{dir.file("goodman.png"), PictureFormat::Png})});
  FileExportPicture(ws);
  EXPECT_FALSE(ws.interaction.abort);
  const auto exports = ui.shown<ExportPictureRequest>();
  ASSERT_EQ(exports.size(), 1u);
  EXPECT_EQ(exports[0].size.width, ws.output.display.W + 1);
  EXPECT_EQ(exports[0].size.height, ws.output.display.H + 1);
  CountingCanvas picture;
  EXPECT_TRUE(exports[0].paint(picture, exports[0].size, false));
  EXPECT_GT(picture.marks, 20);
}

// Every colour a canvas is given, and the extent of its lines in device pixels.
class ColourCanvas : public CountingCanvas {
 public:
  std::set<uint32_t> colours;
  int left = std::numeric_limits<int>::max(), top = left, right = std::numeric_limits<int>::min(), bottom = right;
  void setPenColor(uint32_t rgb) override { colours.insert(rgb); }
  void setBrushColor(uint32_t rgb) override { colours.insert(rgb); }
  void setTextColor(uint32_t rgb) override { colours.insert(rgb); }
  void line(int x1, int y1, int x2, int y2) override {
    CountingCanvas::line(x1, y1, x2, y2);
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
};

// The production drawing's yellow dimensions and green tables: "as printed" leaves no light
// colour on white in either print mode; "as on the screen" keeps them, background included.
TEST_F(MenuCommands, ExportPictureAsPrintedUsesThePrintersColours) {
  ws.settings.config.colorGraphics = true;
  for (const int printMode : {1, 2}) {
    ws.settings.config.printMode = printMode;
    ViewProductionDrawing(ws);
    ASSERT_FALSE(ws.interaction.abort);
    ui.script({Answer::With(ExportPictureResult{dir.file("fz.png"), PictureFormat::Png})});
    FileExportPicture(ws);
    const auto exports = ui.shown<ExportPictureRequest>();
    ASSERT_FALSE(exports.empty());
    const ExportPictureRequest& q = exports.back();
    EXPECT_TRUE(q.asPrinted) << "the dialog opens on the printer's colours";
    EXPECT_EQ(q.colourItems[1], "wie am Bildschirm");
    ColourCanvas screen, printed, page;
    ASSERT_TRUE(q.paint(screen, q.size, false));
    ASSERT_TRUE(q.paint(printed, q.size, true));
    ASSERT_TRUE(q.paintPage(page, PageGeometry{7016, 4961, 600, 600, 297, 210, 0, 0}, true));
    EXPECT_TRUE(screen.colours.count(0xFFFF00) || screen.colours.count(0x00FF00)) << "the screen shows light colours";
    EXPECT_TRUE(printed.colours.count(0xFFFFFF)) << "white paper";
    for (const ColourCanvas* c : {&printed, &page}) {
      for (uint32_t rgb : c->colours)
        EXPECT_TRUE(rgb == 0xFFFFFF || !IsLightColor(rgb))
            << "print mode " << printMode << std::hex << " colour " << rgb;
      if (printMode == 1) {
        for (uint32_t rgb : c->colours) EXPECT_TRUE(rgb == 0xFFFFFF || rgb == 0) << std::hex << rgb;
      }
    }
    for (const bool asPrinted : {true, false}) {
      const std::string svg = q.svg(asPrinted);
      EXPECT_NE(svg.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 2970 2100\""), std::string::npos)
          << svg.substr(0, 300);
      EXPECT_EQ(svg.find("#FFFF00") == std::string::npos, asPrinted);
    }
  }
}

// File -> Print of the production drawing: landscape on the sheet's paper whatever the print setup
// says, the frame (20 mm from the left edge, 10 mm from the others) at true size on a PDF page and on
// a printer's page with 5 mm margins; paper whose printable area cannot hold the frame is refused
// with a message, never shrunk.
TEST_F(MenuCommands, ProductionDrawingPrintsItsSheetAtTrueSize) {
  ws.settings.config.printOrientation = 1;  // portrait configured
  ViewProductionDrawing(ws);
  ASSERT_FALSE(ws.interaction.abort);
  const DrawingSheet sheet = ws.output.display.sheet;
  ASSERT_TRUE(sheet.stated());
  ui.script({Answer::Acting<PrintConfigRequest>([](const PrintConfigRequest& q) {
               EXPECT_TRUE(q.values.landscape) << "the form opens on the sheet's orientation";
               return PrintConfigResult{q.values};
             }),
             Answer::With(PrintDrawingResult{})});
  FilePrint(ws);
  const auto prints = ui.shown<PrintDrawingRequest>();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_TRUE(prints[0].landscape);
  EXPECT_TRUE(prints[0].ownSheet);
  EXPECT_EQ(prints[0].a3, sheet.a3());

  const double dpi = 600, px = dpi / 25.4;
  struct Paper {
    double width, height, margin;
    bool fits;
  };
  const double w = static_cast<double>(sheet.widthMm), h = static_cast<double>(sheet.heightMm);
  for (const Paper& paper : {Paper{w, h, 0, true}, Paper{w, h, 5, true}, Paper{w + 123, h + 87, 6, true},
                             Paper{h, w, 5, false}, Paper{w - 17.6, h + 5.9, 6, false}, Paper{w, h, 12, false}}) {
    SCOPED_TRACE(std::to_string(paper.width) + " x " + std::to_string(paper.height) + " margin " +
                 std::to_string(paper.margin));
    PageGeometry page;
    page.dpiX = page.dpiY = static_cast<int>(dpi);
    page.width = static_cast<int>(std::lround((paper.width - 2 * paper.margin) * px));
    page.height = static_cast<int>(std::lround((paper.height - 2 * paper.margin) * px));
    page.paperWidthMm = paper.width;
    page.paperHeightMm = paper.height;
    page.offsetLeftMm = page.offsetTopMm = paper.margin;
    ColourCanvas canvas;
    ws.interaction.abort = false;
    ui.clearRequests();
    EXPECT_EQ(prints[0].paint(canvas, page), paper.fits);
    EXPECT_EQ(ws.interaction.abort, !paper.fits);
    EXPECT_EQ(count(Kind::Message), paper.fits ? 0 : 1);
    if (!paper.fits) continue;
    // The frame is the outermost line of the sheet.
    EXPECT_NEAR((canvas.right - canvas.left) / px, w - 30, (w - 30) * 0.001);
    EXPECT_NEAR((canvas.bottom - canvas.top) / px, h - 20, (h - 20) * 0.001);
    const double onPaperLeft = (paper.width - w) / 2, onPaperTop = (paper.height - h) / 2;
    EXPECT_NEAR(canvas.left / px + paper.margin, onPaperLeft + 20, 0.1);
    EXPECT_NEAR(canvas.top / px + paper.margin, onPaperTop + 10, 0.1);
  }
}

// ---- Configuration dialog ----

class MenuCommandsConfig : public MenuCommands {
 protected:
  ConfigFormValues current() const {
    std::vector<std::string> devices;
    for (int d = 1; d <= 7; ++d) devices.push_back(DeviceChoiceText(ReportDeviceFromCode(d)));
    return ConfigFormValuesFrom(ws.settings.config, devices);
  }
  static Answer leave(ConfigFormExit exit, const ConfigFormValues& values, int page = 0) {
    ConfigFormResult r;
    r.exit = exit;
    r.values = values;
    r.page = page;
    return Answer::With(r);
  }
  std::string configFile() const { return dir.file("velk.cfg"); }
};

TEST_F(MenuCommandsConfig, CancelChangesNothing) {
  ConfigFormValues v = current();
  v.helpLevel = 2;
  ui.script({Answer::Cancel()});
  FileConfig(ws);
  EXPECT_TRUE(ws.interaction.abort);
  EXPECT_EQ(ws.settings.config.helpLevel, 1);
  EXPECT_FALSE(std::filesystem::exists(configFile()));
}

TEST_F(MenuCommandsConfig, OkAppliesAndRedrawsTheChosenResultView) {
  ConfigFormValues v = current();
  v.resultGraphic = 4;  // "Diagramm": the characteristic
  ui.script({leave(ConfigFormExit::Ok, v)});
  FileConfig(ws);
  EXPECT_FALSE(ws.interaction.abort);
  EXPECT_EQ(ws.settings.config.defaultResultGraphic, 4);
  EXPECT_EQ(ui.shown<ConfigFormRequest>().size(), 1u);
  EXPECT_TRUE(drawn()) << "the new result view is drawn";
  // OK keeps the choice: the next start reads it.
  ASSERT_TRUE(std::filesystem::exists(configFile()));
  Session next(ui);
  next.settings.start = ws.settings.start;
  ReadConfiguration(next);
  EXPECT_FALSE(next.interaction.abort);
  EXPECT_EQ(next.settings.config.defaultResultGraphic, 4);
}

TEST_F(MenuCommandsConfig, OkWithARefusedEntryWritesNothingUntilItIsCorrected) {
  ConfigFormValues bad = current();
  bad.zoomFactor = "abc";
  bad.helpLevel = 2;
  ConfigFormValues good = bad;
  good.zoomFactor = "1.5";
  ui.script({leave(ConfigFormExit::Ok, bad), leave(ConfigFormExit::Ok, good)});
  FileConfig(ws);
  EXPECT_EQ(ui.messages(MessageKind::Error).size(), 1u);
  Session next(ui);
  next.settings.start = ws.settings.start;
  ReadConfiguration(next);
  EXPECT_EQ(next.settings.config.zoomFactor, 1.5L);
  EXPECT_EQ(next.settings.config.helpLevel, 2);
}

// A language or unit switch from the menu is there again at the next start (a new session on
// the same configuration folder), and so are window sizes changed before leaving.
TEST_F(MenuCommandsConfig, MenuSwitchesAndWindowSizesAreKeptForTheNextStart) {
  const auto restart = [this] {
    auto next = std::make_unique<Session>(ui);
    next->settings.start = ws.settings.start;
    ReadConfiguration(*next);
    EXPECT_FALSE(next->interaction.abort) << "the file was written";
    return next;
  };
  RunMenuCommand(ws, MenuId::HelpLanguageEnglish);
  EXPECT_EQ(restart()->settings.config.language, 2);
  RunMenuCommand(ws, MenuId::HelpLanguageKorea);
  EXPECT_EQ(restart()->settings.config.language, 8);

  ui.script({Answer::With(CalcSettingsResult{0, 1})});
  EditCalculation(ws);
  EXPECT_EQ(ws.settings.config.num.units, 1);
  EXPECT_EQ(restart()->settings.config.num.units, 1);

  // Leaving the program keeps what the window and the text window were resized to.
  ws.settings.config.resolutionX = 1199;
  ws.settings.config.textWindow = {30, 50, 640, 480};
  CloseDown(ws);
  const auto next = restart();
  EXPECT_EQ(next->settings.config.resolutionX, 1199);
  EXPECT_EQ(next->settings.config.textWindow, (TextWindowRect{30, 50, 640, 480}));
  EXPECT_EQ(next->settings.config.language, 8);
}

TEST_F(MenuCommandsConfig, InvalidNumberIsReportedAndTheDialogReopensOnItsPage) {
  ConfigFormValues v = current();
  v.zoomFactor = "abc";
  ui.script({leave(ConfigFormExit::Ok, v, 1), Answer::Cancel()});
  FileConfig(ws);
  const auto errors = ui.messages(MessageKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"abc\""), std::string::npos) << errors[0];
  const auto shown = ui.shown<ConfigFormRequest>();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].page, 1);
  EXPECT_EQ(ws.settings.config.zoomFactor, Configuration{}.zoomFactor);
}

TEST_F(MenuCommandsConfig, SaveWritesTheFileAndKeepsTheDialogOpen) {
  ConfigFormValues v = current();
  v.helpLevel = 2;
  ui.script({leave(ConfigFormExit::Save, v, 6), Answer::Cancel()});
  FileConfig(ws);
  EXPECT_EQ(ws.settings.config.helpLevel, 2);
  EXPECT_TRUE(std::filesystem::exists(configFile()));
  const auto shown = ui.shown<ConfigFormRequest>();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].page, 6);
  EXPECT_EQ(shown[1].values.helpLevel, 2) << "reopened with the applied values";
}

// ---- Documentation, help (the spreadsheet link: spreadsheetlink_test.cpp) ----

TEST_F(MenuCommands, DocumentSetupMarksTheSpringOnlyWhenConfirmed) {
  ui.script({Answer::Cancel()});
  DocSetup(ws);
  EXPECT_TRUE(ws.interaction.abort);
  EXPECT_FALSE(ws.doc.spring.modified);
  ui.script({Answer::Yes()});
  DocSetup(ws);
  EXPECT_FALSE(ws.interaction.abort);
  EXPECT_TRUE(ws.doc.spring.modified);
}

TEST_F(MenuCommands, HelpShowsHistoryAboutAndSwitchesLanguage) {
  HelpAbout(ws);
  HelpHistory(ws);
  const auto boxes = ui.messages(MessageKind::Titled);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("3.4"), std::string::npos);
  EXPECT_NE(boxes[1].find("Version 3.4"), std::string::npos);
  HelpLanguage(ws, 2);
  EXPECT_EQ(ws.settings.config.language, 2);
}

}  // namespace
}  // namespace velk::test
