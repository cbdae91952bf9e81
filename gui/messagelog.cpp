#include "gui/messagelog.h"

#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/text.h"

namespace velk::gui {
namespace {

QIcon kindIcon(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case MessageKind::Info:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case MessageKind::Titled:
      return {};
  }
  return {};
}

// A message box's text on one line (the status bar).
QString oneLine(const std::string& oem) { return qs(oem).simplified(); }

// The message's text as the list shows it: its lines as they are.
QString lines(const std::string& oem) {
  QString s = qs(oem);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s.trimmed();
}

}  // namespace

QDockWidget* MessageLog::dock() const { return dock_; }
QTreeWidget* MessageLog::list() const { return list_; }
QLabel* MessageLog::statusText() const { return statusText_; }
QLabel* MessageLog::statusDocument() const { return statusDocument_; }

void MessageLog::attach(QMainWindow* window) {
  window_ = window;
  if (!window) return;
  QStatusBar* bar = window->statusBar();
  bar->setObjectName(QStringLiteral("statusBar"));
  statusIcon_ = new QLabel(bar);
  statusIcon_->setObjectName(QStringLiteral("statusIcon"));
  statusText_ = new QLabel(bar);
  statusText_->setObjectName(QStringLiteral("statusText"));
  statusText_->setTextFormat(Qt::PlainText);
  // Of a fixed height, so that the status bar's height (part of the window's) never changes.
  const int size = statusText_->fontMetrics().height();
  statusIcon_->setFixedSize(size, size);
  statusText_->setFixedHeight(size);
  bar->addWidget(statusIcon_);
  bar->addWidget(statusText_, 1);
  statusDocument_ = new QLabel(bar);
  statusDocument_->setObjectName(QStringLiteral("statusDocument"));
  statusDocument_->setTextFormat(Qt::PlainText);
  statusDocument_->setFixedHeight(size);
  bar->addPermanentWidget(statusDocument_);
  showLatest();
  showDocument(document_);
}

void MessageLog::showDocument(const DocumentStatus& status) {
  document_ = status;
  if (!statusDocument_) return;
  QStringList parts;
  for (const std::string* s : {&status.file, &status.units, &status.language})
    if (!s->empty()) parts << QString::fromStdString(*s);
  statusDocument_->setText(parts.join(QStringLiteral("  |  ")));
}

void MessageLog::note(const DiagnosticView& message) {
  if (messages_.size() == kKept) {
    messages_.pop_front();
    if (list_ && list_->topLevelItemCount() > 0) delete list_->takeTopLevelItem(0);
  }
  messages_.push_back(message);
  addRow(message);
  showLatest();
}

void MessageLog::addRow(const DiagnosticView& message) {
  if (!list_) return;
  auto* item = new QTreeWidgetItem(list_, {qs(message.title).trimmed(), lines(message.text)});
  item->setIcon(0, kindIcon(message.kind));
  item->setData(0, Qt::UserRole, static_cast<int>(message.kind));
  if (message.kind == MessageKind::Error) {
    item->setForeground(0, QColor(0xB0, 0x00, 0x00));
    item->setForeground(1, QColor(0xB0, 0x00, 0x00));
  }
  list_->scrollToItem(item);
}

void MessageLog::showLatest() {
  if (!statusText_ || !statusIcon_) return;
  if (messages_.empty()) {
    statusIcon_->clear();
    statusText_->clear();
    statusText_->setStyleSheet({});
    return;
  }
  const DiagnosticView& m = messages_.back();
  const QIcon icon = kindIcon(m.kind);
  const int size = statusText_->fontMetrics().height();
  if (icon.isNull())
    statusIcon_->clear();
  else
    statusIcon_->setPixmap(icon.pixmap(size, size));
  const QString title = qs(m.title).trimmed();
  statusText_->setText(title.isEmpty() ? oneLine(m.text) : title + QLatin1Char(' ') + oneLine(m.text));
  statusText_->setStyleSheet(m.kind == MessageKind::Error ? QStringLiteral("color: #b00000; font-weight: bold;")
                                                          : QString());
  statusText_->setProperty("kind", static_cast<int>(m.kind));
}

void MessageLog::show(const MessageListRequest& request) {
  if (!window_) return;
  if (!dock_) {
    dock_ = new QDockWidget(window_);
    dock_->setObjectName(QStringLiteral("messageList"));
    auto* body = new QWidget(dock_);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    list_ = new QTreeWidget(body);
    list_->setObjectName(QStringLiteral("messages"));
    list_->setColumnCount(2);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setWordWrap(true);
    list_->setUniformRowHeights(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    clear_ = new QPushButton(body);
    clear_->setObjectName(QStringLiteral("clear"));
    QObject::connect(clear_, &QPushButton::clicked, clear_, [this] { clear(); });
    buttons->addWidget(clear_);
    layout->addLayout(buttons);
    dock_->setWidget(body);
    for (const DiagnosticView& m : messages_) addRow(m);
    window_->addDockWidget(Qt::BottomDockWidgetArea, dock_);
  }
  dock_->setWindowTitle(QString::fromStdString(request.caption));
  clear_->setText(QString::fromStdString(request.clearCaption));
  dock_->show();
  dock_->raise();
  if (list_->topLevelItemCount() > 0) list_->scrollToItem(list_->topLevelItem(list_->topLevelItemCount() - 1));
}

void MessageLog::clear() {
  messages_.clear();
  if (list_) list_->clear();
  showLatest();
}

}  // namespace velk::gui
