// The window's messages: the latest in the status bar (errors marked), all of them in the message
// list that View -> message list opens, whether or not a message box showed them.
#include "gui/messagelog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "commands/menucommands.h"
#include "graphics/output.h"
#include "gui/graphicsview.h"
#include "gui/mainwindow.h"
#include "gui/qtui.h"
#include "guitest.h"
#include "session/session.h"
#include "support/fixture.h"

namespace velk::test {
namespace {

class MessageLogTest : public ::testing::Test {
 protected:
  MessageLogTest() : ws(ui) {
    ws.config.dataDir = dir.path();
    ws.spring.dataDir = dir.path();
    ws.tempRoot = dir.file("private/");
    std::filesystem::create_directory(ws.tempRoot);
    ws.config.helpLevel = 0;
    SetupWindowSize(ws);
  }
  TempDir dir;
  gui::QtUi ui;
  Session ws;
};

QString rowText(QTreeWidget* list, int row) {
  QTreeWidgetItem* item = list->topLevelItem(row);
  return item ? item->text(0) + QLatin1Char('|') + item->text(1) : QString();
}

TEST_F(MessageLogTest, StatusBarAndListShowEveryMessage) {
  gui::MainWindow w(ws, ui);
  w.show();
  gui::MessageLog& log = ui.messageLog();
  QLabel* status = log.statusText();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->text().isEmpty());

  // A notice: its box shows, and the status bar has it already while the box is open.
  QString whileBoxOpen;
  whileOpen(
      [&] {
        ws.diag.info("Datei gespeichert");
        return 0;
      },
      [&](QWidget* box) {
        whileBoxOpen = status->text();
        EXPECT_NE(qobject_cast<QMessageBox*>(box), nullptr);
        if (auto* ok = findChildNamed<QPushButton>(box, QStringLiteral("ok"))) ok->click();
      });
  EXPECT_EQ(whileBoxOpen, QStringLiteral("Meldung: Datei gespeichert"));
  EXPECT_NE(status->property("kind").toInt(), static_cast<int>(MessageKind::Error));

  // Errors while error messages are off: no box, but noted and marked as an error.
  ws.errorMessagesEnabled = false;
  ws.diag.error("Diskette/Platte voll: /voll/x.txt (No space left on device)\r\nzweite Zeile");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(status->text(),
            QStringLiteral("Fehler : Diskette/Platte voll: /voll/x.txt (No space left on device) zweite Zeile"));
  EXPECT_EQ(status->property("kind").toInt(), static_cast<int>(MessageKind::Error));
  EXPECT_NE(status->styleSheet(), QString());

  // View -> message list: every message so far, in order, and each new one as it comes.
  ASSERT_TRUE(w.runCommand(MenuId::ViewMessageList));
  QDockWidget* dock = log.dock();
  ASSERT_NE(dock, nullptr);
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(dock->windowTitle(), QStringLiteral("Meldungsliste"));
  QTreeWidget* list = log.list();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(rowText(list, 0), QStringLiteral("Meldung:|Datei gespeichert"));
  EXPECT_EQ(rowText(list, 1),
            QStringLiteral("Fehler :|Diskette/Platte voll: /voll/x.txt (No space left on device)\nzweite Zeile"));
  ws.diag.error("dritte");
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(rowText(list, 2), QStringLiteral("Fehler :|dritte"));

  // The captions follow the language; the clear button empties list and status bar.
  SwitchLanguage(ws, kLanguageEnglish);
  ASSERT_TRUE(w.runCommand(MenuId::ViewMessageList));
  EXPECT_EQ(log.dock(), dock) << "one list, brought to the front again";
  EXPECT_EQ(dock->windowTitle(), QStringLiteral("Message list"));
  auto* clear = dock->findChild<QPushButton*>(QStringLiteral("clear"));
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->text(), QStringLiteral("&Clear"));
  clear->click();
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_TRUE(status->text().isEmpty());
  EXPECT_TRUE(log.messages().empty());
}

// Messages before the window exists are kept and shown by it; the list stays bounded.
TEST_F(MessageLogTest, KeepsMessagesBeforeTheWindowAndStaysBounded) {
  ws.errorMessagesEnabled = false;
  for (std::size_t i = 0; i < gui::MessageLog::kKept + 3; ++i) ws.diag.error("Nr. " + std::to_string(i));
  gui::MainWindow w(ws, ui);
  EXPECT_EQ(ui.messageLog().statusText()->text(), QStringLiteral("Fehler : Nr. %1").arg(gui::MessageLog::kKept + 2));
  ASSERT_TRUE(w.runCommand(MenuId::ViewMessageList));
  QTreeWidget* list = ui.messageLog().list();
  ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(gui::MessageLog::kKept));
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Nr. 3"));
  ws.diag.error("neu");
  ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(gui::MessageLog::kKept));
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Nr. 4"));
}

// The status bar is part of the window: the configured drawing size comes back unchanged when
// the window closes.
TEST_F(MessageLogTest, WindowSizeRoundTripsWithTheStatusBar) {
  ws.config.resolutionX = 639;
  ws.config.resolutionY = 479;
  SetupWindowSize(ws);
  {
    gui::MainWindow w(ws, ui);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.view().height(), ws.display.H + 1);
    ws.errorMessagesEnabled = false;
    ws.diag.error("eine Meldung in der Statuszeile");
    QApplication::processEvents();
    EXPECT_EQ(w.view().height(), ws.display.H + 1);
    ASSERT_TRUE(w.close());
  }
  EXPECT_EQ(ws.config.resolutionX, 639);
  EXPECT_EQ(ws.config.resolutionY, 479);
}

}  // namespace
}  // namespace velk::test
