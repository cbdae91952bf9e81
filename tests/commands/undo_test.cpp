// Edit -> Undo and Redo through the menu's dispatcher: every kind of change of the spring is a
// step, undone with its results and redone, and a spring opened starts a new history.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands/menucommands.h"
#include "commands/springfile.h"
#include "data/undohistory.h"
#include "dialogs/inputforms.h"
#include "draw/displaylist.h"
#include "support/fixture.h"

namespace velk::test {
namespace {

const std::string kExamples = std::string(VELK_SOURCE_DATA_DIR) + "/examples/";

class Undo : public SessionTest {
 protected:
  Undo() {
    for (const char* name : {"velkwst.dbf", "talmwst.dbf"})
      std::filesystem::copy_file(std::string(VELK_SOURCE_DATA_DIR) + "/" + name, tables.file(name));
    ws.settings.config.dbfDir = tables.path();
    ws.settings.config.tempDir = temp.path();
    ws.settings.start.configDir = dir.path();
    open("uhrfeder.vlk");
  }
  void open(const std::string& name) {
    readInputFile(ws, kExamples + name);
    ws.doc.spring.modified = false;
    ws.undo = UndoHistory{};
  }
  bool enabled(MenuId id) const { return CurrentMenu(ws).item(id).enabled; }

  TempDir tables;
  TempDir temp;
};

TEST_F(Undo, EveryKindOfChangeIsUndoneWithItsResultsAndRedone) {
  struct Case {
    const char* name;
    MenuId command;
    std::function<std::vector<Answer>(Session&)> answers;
  };
  const auto just = [](std::vector<Answer> a) { return [a](Session&) { return a; }; };
  const Case cases[] = {
      {"spring ends form", MenuId::EditHerstellung,
       [](Session& s) {
         SpringEndsResult r = buildSpringEndsRequest(s.doc.spring, s.settings.config.num, {}).controls;
         r.formiIndex = 1;
         r.li = "12";
         r.ri = "3";
         return std::vector<Answer>{Answer::With(r)};
       }},
      {"application form", MenuId::EditApplication,
       [](Session& s) {
         ApplicationResult r = buildApplicationRequest(s.doc.spring, s.settings.config.num, {}).controls;
         r.statdynIndex = 1;
         r.freq = "4";
         return std::vector<Answer>{Answer::With(r)};
       }},
      {"material", MenuId::EditMaterial, just({Answer::Choice(5)})},
      {"texts", MenuId::EditText, just({Answer::With(SpringTextsResult{"Neu", "", "N-1", "", ""})})},
      {"online form", MenuId::EditRecalculation,
       just({Answer::Online({{2, "0.3"}}), Answer::Online({}, OnlineClose::Close)})},
      {"change entry", MenuId::DocNewChange, just({Answer::With(ChangeEntryResult{"A", "01.02.2026", "ab", "neu"})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open("uhrfeder.vlk");
    const Spring before = ws.doc.spring;
    for (Answer& a : c.answers(ws)) ui.push(std::move(a));
    RunMenuCommand(ws, c.command);
    ASSERT_TRUE(ui.scriptDone());
    const Spring changed = ws.doc.spring;
    ASSERT_NE(undoKey(changed), undoKey(before)) << "the command changed nothing";
    EXPECT_TRUE(enabled(MenuId::EditUndo));
    EXPECT_FALSE(enabled(MenuId::EditRedo));
    EXPECT_TRUE(ui.documentStatus.modified);

    ClearDisplay(ws.output.display);
    RunMenuCommand(ws, MenuId::EditUndo);
    EXPECT_EQ(undoKey(ws.doc.spring), undoKey(before));
    EXPECT_EQ(ws.doc.spring.cT, before.cT) << "the results come back with the inputs";
    EXPECT_EQ(ws.doc.spring.sigmaq2, before.sigmaq2);
    EXPECT_FALSE(ws.doc.spring.modified) << "back at the file's inputs";
    EXPECT_FALSE(ui.documentStatus.modified);
    EXPECT_EQ(ws.doc.spring.fileName, before.fileName);
    EXPECT_FALSE(ws.output.display.records.empty()) << "the view is drawn again";
    EXPECT_FALSE(enabled(MenuId::EditUndo));
    EXPECT_TRUE(enabled(MenuId::EditRedo));

    RunMenuCommand(ws, MenuId::EditRedo);
    EXPECT_EQ(undoKey(ws.doc.spring), undoKey(changed));
    EXPECT_EQ(ws.doc.spring.cT, changed.cT);
    EXPECT_TRUE(ws.doc.spring.modified);
    EXPECT_TRUE(enabled(MenuId::EditUndo));
    EXPECT_FALSE(enabled(MenuId::EditRedo));
  }
}

TEST_F(Undo, EachPassOfTheOnlineFormIsAStepAndANewChangeDropsTheRedoSteps) {
  const Real t0 = ws.doc.spring.t;
  ui.script({Answer::Online({{2, "0.3"}}), Answer::Online({{2, "0.35"}}), Answer::Online({}, OnlineClose::Close)});
  RunMenuCommand(ws, MenuId::EditRecalculation);
  ASSERT_NEAR(static_cast<double>(ws.doc.spring.t), 0.35, 1e-9);
  RunMenuCommand(ws, MenuId::EditUndo);
  EXPECT_NEAR(static_cast<double>(ws.doc.spring.t), 0.3, 1e-9);
  RunMenuCommand(ws, MenuId::EditUndo);
  EXPECT_EQ(ws.doc.spring.t, t0);
  EXPECT_FALSE(enabled(MenuId::EditUndo));

  RunMenuCommand(ws, MenuId::EditRedo);
  EXPECT_NEAR(static_cast<double>(ws.doc.spring.t), 0.3, 1e-9);
  ui.script({Answer::Choice(5)});
  RunMenuCommand(ws, MenuId::EditMaterial);
  EXPECT_FALSE(enabled(MenuId::EditRedo)) << "a new change ends the redo steps";
  RunMenuCommand(ws, MenuId::EditUndo);
  EXPECT_NEAR(static_cast<double>(ws.doc.spring.t), 0.3, 1e-9);
  EXPECT_NE(ws.doc.spring.matNoFlat, 5);
}

TEST_F(Undo, NothingToUndoIsNoStepAndAnOpenedSpringStartsAnew) {
  RunMenuCommand(ws, MenuId::EditUndo);  // nothing to undo: nothing happens
  EXPECT_FALSE(ws.doc.spring.modified);
  ui.script({Answer::Cancel()});
  RunMenuCommand(ws, MenuId::EditText);  // cancelled: no step
  EXPECT_FALSE(enabled(MenuId::EditUndo));

  ui.script({Answer::Choice(5)});
  RunMenuCommand(ws, MenuId::EditMaterial);
  ASSERT_TRUE(enabled(MenuId::EditUndo));
  ws.doc.spring.modified = false;  // as if saved
  ui.script({Answer::Text(kExamples + "drahtfeder_dynamisch.vlk")});
  RunMenuCommand(ws, MenuId::FileOpen);
  ASSERT_EQ(ws.doc.spring.crossSection, 2) << "the wire spring is open";
  EXPECT_FALSE(enabled(MenuId::EditUndo)) << "the strip spring's steps are not the wire spring's";
  EXPECT_FALSE(enabled(MenuId::EditRedo));
  EXPECT_EQ(ui.documentStatus.units, "mm, N");
  EXPECT_EQ(ui.documentStatus.language, "Deutsch");
  EXPECT_NE(ui.documentStatus.file.find("drahtfeder_dynamisch.vlk"), std::string::npos);
}

}  // namespace
}  // namespace velk::test
