// The session's message sink and the window: every message is noted for the message list, in
// order and before its message box, whether or not a box is shown; the boxes stay as they were,
// and a batch job's stderr carries the boxes only.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "commands/menucommands.h"
#include "dialogs/context.h"
#include "support/fixture.h"

namespace velk::test {
namespace {

// Records notes and message boxes in one sequence.
class InterleavingUi : public ScriptedUi {
 public:
  std::vector<std::string> seen;
  void noteDiagnostic(const DiagnosticView& d) override {
    ScriptedUi::noteDiagnostic(d);
    seen.push_back("note " + d.title + "|" + d.text);
  }
  std::optional<Closed> show(const MessageRequest& q) override {
    seen.push_back("box " + q.caption + "|" + q.text);
    return ScriptedUi::show(q);
  }
  using ScriptedUi::show;
};

void emitAll(UiContext ctx) {
  ctx.diag.info("eins");
  ctx.diag.error("zwei");
  ctx.interaction.errorMessagesEnabled = false;
  ctx.diag.error("drei");
  ctx.diag.titled("Titel", "vier");
  ctx.interaction.errorMessagesEnabled = true;
  ctx.diag.error("f\x81nf");
}

TEST(MessageSink, NotesEveryMessageInOrderBeforeItsBox) {
  InterleavingUi ui;
  Session ctx(ui);
  emitAll(ctx);
  EXPECT_EQ(ui.seen, (std::vector<std::string>{
                         "note Meldung:|eins",
                         "box Meldung:|eins",  //
                         "note Fehler : |zwei",
                         "box Fehler : |zwei",   //
                         "note Fehler : |drei",  // no box while errors are off
                         "note Titel|vier",
                         "box Titel|vier",  //
                         "note Fehler : |f\x81nf",
                         "box Fehler : |f\x81nf",
                     }));
  const std::deque<DiagnosticView>& notes = ui.diagnostics();
  ASSERT_EQ(notes.size(), 5u);
  const MessageKind kinds[] = {MessageKind::Info, MessageKind::Error, MessageKind::Error, MessageKind::Titled,
                               MessageKind::Error};
  for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i].kind, kinds[i]) << i;
  // The boxes and their kinds are what they were before the notes existed.
  EXPECT_EQ(ui.messages(MessageKind::Error), (std::vector<std::string>{"zwei", "f\x81nf"}));
  EXPECT_EQ(ui.messages(MessageKind::Titled), (std::vector<std::string>{"vier"}));
}

TEST(MessageSink, BatchStreamsCarryTheBoxesOnly) {
  HeadlessUi ui(HeadlessUi::Mode::Batch);
  std::ostringstream err, out;
  ui.setStreams(&err, &out);
  Session ctx(ui);
  emitAll(ctx);
  EXPECT_EQ(err.str(), "wvelk: eins\nwvelk: Fehler : zwei\nwvelk: vier\nwvelk: Fehler : f\xC3\xBCnf\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(ui.diagnostics().size(), 5u);
  // A long run keeps the latest messages only.
  ctx.interaction.errorMessagesEnabled = false;
  for (std::size_t i = 0; i < Diagnostics::kKept; ++i) ctx.diag.error("x");
  ctx.diag.error("letzte");
  EXPECT_EQ(ui.diagnostics().size(), Diagnostics::kKept);
  EXPECT_EQ(ui.diagnostics().back().text, "letzte");
}

// View -> message list opens the window with the captions of the chosen language.
class MessageListCommand : public SessionTest {};

TEST_F(MessageListCommand, OpensTheListWithTheLanguagesCaptions) {
  struct Case {
    int language;
    const char* caption;
    const char* clear;
  };
  const Case cases[] = {
      {kLanguageNone, "Meldungsliste", "&Leeren"},
      {kLanguageGerman, "Meldungsliste", "&Leeren"},
      {kLanguageEnglish, "Message list", "&Clear"},
      {kLanguageKorean, "메시지 목록", "지우기(&C)"},
  };
  for (const Case& c : cases) {
    ws.settings.config.language = c.language;
    EXPECT_TRUE(RunMenuCommand(ws, MenuId::ViewMessageList));
    const MessageListRequest shown = ui.shown<MessageListRequest>().back();
    EXPECT_EQ(shown.caption, c.caption);
    EXPECT_EQ(shown.clearCaption, c.clear);
    EXPECT_EQ(ui.requests().back().caption, "message list");
  }
  EXPECT_EQ(ui.shown<MessageListRequest>().size(), std::size(cases));
}

}  // namespace
}  // namespace velk::test
