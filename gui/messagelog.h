// The window's record of the session's messages: the latest one in the main window's status bar
// (errors marked as errors), all of them in the message list, a dock below the drawing that
// View -> message list opens. Every message is kept, whether or not a message box showed it.
#pragma once

#include <QPointer>
#include <cstddef>
#include <deque>

#include "ui/uiservices.h"

class QDockWidget;
class QLabel;
class QMainWindow;
class QPushButton;
class QTreeWidget;

namespace velk::gui {

class MessageLog {
 public:
  // Messages kept; older ones are dropped (a long session stays bounded).
  static constexpr std::size_t kKept = 500;

  // The main window whose status bar and dock area are used; null when it goes (the messages
  // stay and are shown in the next one).
  void attach(QMainWindow* window);
  void note(const DiagnosticView& message);
  // The spring's file, units and language, at the right of the status bar.
  void showDocument(const DocumentStatus& status);
  // Opens the list (made on first use) with the request's captions, or brings it to the front.
  void show(const MessageListRequest& request);
  // The list's button: empties the list and the status bar.
  void clear();

  const std::deque<DiagnosticView>& messages() const { return messages_; }
  // The widgets, null until made (tests).
  QDockWidget* dock() const;
  QTreeWidget* list() const;
  QLabel* statusText() const;
  QLabel* statusDocument() const;

 private:
  void addRow(const DiagnosticView& message);
  void showLatest();

  std::deque<DiagnosticView> messages_;
  QPointer<QMainWindow> window_;
  QPointer<QDockWidget> dock_;
  QPointer<QTreeWidget> list_;
  QPointer<QPushButton> clear_;
  QPointer<QLabel> statusIcon_;
  QPointer<QLabel> statusText_;
  QPointer<QLabel> statusDocument_;
  DocumentStatus document_;
};

}  // namespace velk::gui
