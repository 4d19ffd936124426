/*
 * Task selection dialog. Each time it is shown by the program, it reads the CUP file at the path
 * the host supplies, lists the saved tasks found after the marker, restores the last selected row
 * and announces how many tasks there are. Clicking a line asks the host for its distance. "Use" or
 * a double click turns the line into entries with selectionFromSavedTask, accepts, and hands the
 * entries to the host. "Delete" rereads the file and removes the line only while the file still
 * matches the list, then reloads. filling_ mutes the selection handler during list changes made by
 * code.
 */
#include "library/tform7.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "app/help.h"
#include "controls/accessiblefields.h"
#include "controls/helpkey.h"
#include "controls/pixelfont.h"
#include "core/textfile.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "exchange/taskfilefilter.h"
#include "library/librarymessages.h"
#include "library/tasklibrary.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/focusreturn.h"

namespace vantari {

namespace {

// Line height of the list for its 13-pixel font; it grows and shrinks with the font when the
// windows are scaled to the screen.
constexpr int kItemHeight = 17;
constexpr int kListFontPixels = 13;

}  // namespace

TForm7::TForm7(ProgramState& state, AppServices services, QWidget* parent)
    : QDialog(parent), state_(state), services_(std::move(services)) {
  setupUi(this);
  setObjectName(QStringLiteral("TForm7"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(523, 347);
  setBackgroundRole(QPalette::Dark);
  setAutoFillBackground(true);

  QFont::insertSubstitutions(QStringLiteral("Segoe UI"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  setPixelFont(this, QStringLiteral("Segoe UI"), 12, false);
  setPixelFont(Label1, QStringLiteral("MS Sans Serif"), 16, true);
  // On the dialog's dark grey the heading takes the window's text colour: the light colour the
  // toolkit would pair with that grey stands out too little from it.
  Label1->setForegroundRole(QPalette::WindowText);
  setPixelFont(TextListBox1, QStringLiteral("Segoe UI"), kListFontPixels, false);

  connect(CnButton1, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton1Click(); }); });
  pressHelpOnF1(this, CnButton1);
  connect(CnButton2, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton2Click(); }); });
  connect(CnButton3, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton3Click(); }); });
  connect(CnButton4, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton4Click(); }); });
  connect(CnButton5, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton5Click(); }); });
  connect(TextListBox1, &QListWidget::itemClicked, this,
          [this] { guarded([this] { TextListBox1Click(); }); });
  // A line chosen with the keyboard or an assistive tool counts as a click; a mouse press is
  // counted once, by its click.
  connect(TextListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    // Changes made by code (filling_) are skipped, and so are mouse presses, because itemClicked
    // already reports those; otherwise one click would run twice.
    if (filling_ || QGuiApplication::mouseButtons() != Qt::NoButton || selectedTaskRow() < 0)
      return;
    guarded([this] { TextListBox1Click(); });
  });
  connect(TextListBox1, &QListWidget::itemDoubleClicked, this,
          [this] { guarded([this] { TextListBox1DblClick(); }); });
  // The list keeps no line selected when the last clicked task is gone, as the dialog's rules
  // say ("Use" then does nothing): it does not select a line when it takes the focus.
  returnFocusOnHide(this);
}

void TForm7::guarded(const std::function<void()>& handler) {
  runReportingErrors(*services_.dialogs, this, handler);
}

void TForm7::setDeleteEnabled(bool enabled) {
  CnButton2->setEnabled(enabled);
}

int TForm7::selectedTaskRow() const {
  const int row = TextListBox1->currentRow();
  // The current row can remain set after clearSelection, so a row counts only while it is also
  // selected.
  return row >= 0 && TextListBox1->item(row)->isSelected() ? row : -1;
}

QString TForm7::taskLine(int row) const {
  const QListWidgetItem* item = TextListBox1->item(row);
  return item ? item->text() : QString();
}

void TForm7::showTaskHeading(const QString& heading) {
  setAnnouncedText(Label1, heading);
}

// A first line starting with "NO TASKS" counts as the placeholder, so clicks, "Use" and "Delete"
// ignore it.
bool TForm7::showsPlaceholder() const {
  return TextListBox1->count() > 0 &&
         TextListBox1->item(0)->text().startsWith(QLatin1String("NO TASKS"));
}

QString TForm7::cupFileName() const {
  return host_.cupFileName ? host_.cupFileName() : QString();
}

// With an empty path no read is tried and the "No CUP file" message is shown instead. Any failure
// yields nothing after the message.
std::optional<TextFile> TForm7::readCupFile() {
  const QString path = cupFileName();
  QString error;
  std::optional<TextFile> file;
  if (!path.isEmpty())
    file = readTextFile(path, &error);
  if (!file) {
    services_.dialogs->notice(
        this, MsgKind::Error,
        path.isEmpty() ? librarymessage::noCupFile() : librarymessage::unreadable(path, error));
  }
  return file;
}

// An out-of-range index clears the current row and the selection. This covers -1, or a stored
// index from a longer list (index 5 while 3 tasks are listed).
void TForm7::selectRow(int row) {
  filling_ = true;
  if (row >= 0 && row < TextListBox1->count()) {
    TextListBox1->setCurrentRow(row);
    TextListBox1->scrollToItem(TextListBox1->item(row));
  } else {
    TextListBox1->setCurrentRow(-1);
    TextListBox1->clearSelection();
  }
  filling_ = false;
}

void TForm7::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous())
    return;
  // The dialog moves to the top-left of the primary screen's free area on every show, not only the
  // first.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().topLeft());
  guarded([this] { FormActivate(); });
}

// The placeholder is put in first, so a failed read or a file without tasks leaves it showing.
void TForm7::FormActivate() {
  filling_ = true;
  TextListBox1->clear();
  TextListBox1->addItem(placeholder());
  adjustScrollWidth();
  filling_ = false;

  std::optional<TextFile> file = readCupFile();
  if (!file) {
    // Cleared so that no lines from an earlier read outlive a failed one.
    TaskFileLines.clear();
    return;
  }
  TaskFileLines = std::move(file->lines);
  // The marker is searched from the second line on. A marker on the last line means no task lines
  // follow, so the placeholder stays.
  const qsizetype marker = findCupMarker(TaskFileLines, 1);
  if (marker < 0 || marker == TaskFileLines.size() - 1)
    return;

  filling_ = true;
  TextListBox1->clear();
  TextListBox1->addItems(taskDisplayLines(TaskFileLines, marker));
  adjustScrollWidth();
  filling_ = false;
  TextListBox1->setFocus();
  selectRow(state_.SelectedTaskIndex);
  setAnnouncedText(Label1, QStringLiteral("Select from ") + QString::number(TextListBox1->count()) +
                               QStringLiteral(" saved tasks:"));
}

void TForm7::adjustScrollWidth() {
  // Every line as wide as the widest one and 8 pixels more: that is how far the list scrolls.
  const QFont font = TextListBox1->font();
  const QFontMetrics metrics(font);
  // The row height scales with the font. A 26-pixel font gives round(17 × 26 / 13) = 34; a font
  // with no pixel size keeps 17.
  const int itemHeight = font.pixelSize() > 0
                             ? qRound(kItemHeight * font.pixelSize() / double(kListFontPixels))
                             : kItemHeight;
  int widest = 0;
  for (int i = 0; i < TextListBox1->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(TextListBox1->item(i)->text()));
  for (int i = 0; i < TextListBox1->count(); ++i)
    TextListBox1->item(i)->setSizeHint(QSize(widest + 8, itemHeight));
}

void TForm7::FormClose() {
  TaskFileLines.clear();
  if (host_.closeHelp)
    host_.closeHelp();
}

// Overriding done sends accept, reject and the close button through FormClose. This clears the
// file lines and closes help.
void TForm7::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TForm7::TextListBox1Click() {
  if (showsPlaceholder() || selectedTaskRow() < 0)
    return;
  if (host_.showSelectedDistance)
    host_.showSelectedDistance();
}

void TForm7::TextListBox1DblClick() {
  ListBoxUSE();
}

void TForm7::ListBoxUSE() {
  if (showsPlaceholder())
    return;
  const int row = selectedTaskRow();
  if (row < 0)
    return;
  // The entries are built before accept, which runs FormClose; they come from state_.CupLines, not
  // TaskFileLines.
  const QStringList entries = selectionFromSavedTask(taskLine(row), state_.CupLines);
  accept();
  if (host_.useTask)
    host_.useTask(entries);
}

void TForm7::CnButton1Click() {
  if (host_.showHelp)
    host_.showHelp(kHelpSelectTask);
}

void TForm7::CnButton2Click() {
  Dialogs& dialogs = *services_.dialogs;
  if (!dialogs.ask(this, QStringLiteral("Delete the selected task to the CUP file?:"),
                   MsgButton::No))
    return;
  // The file is reread after the confirmation, and before the selection is checked, so that the
  // removal works on what is on disk now.
  const std::optional<TextFile> file = readCupFile();
  if (!file)
    return;
  const int row = selectedTaskRow();
  if (row < 0 || showsPlaceholder())
    return;
  QStringList shown;
  for (int i = 0; i < TextListBox1->count(); ++i)
    shown.append(taskLine(i));
  const std::optional<QStringList> left = withoutSavedTask(file->lines, shown, row);
  // The section differs from the listed lines, so the row may no longer name the same task.
  if (!left) {
    // Never remove a line other than the one the pilot chose: show the file as it is now.
    dialogs.notice(this, MsgKind::Error, librarymessage::tasksChanged());
    FormActivate();
    return;
  }
  const QString path = cupFileName();
  QString error;
  if (!writeTextFile(path, *left, file->encoding, &error)) {
    dialogs.notice(this, MsgKind::Error, librarymessage::unwritable(path, error));
    return;
  }
  // Reloading shows the file as written and restores the stored selection index.
  FormActivate();
}

void TForm7::CnButton3Click() {
  reject();
}

void TForm7::CnButton4Click() {
  ListBoxUSE();
}

void TForm7::CnButton5Click() {
  const QString path = services_.dialogs->openFile(this, taskFileFilter(), services_.dataDir);
  if (path.isEmpty() || !host_.importTaskFile)
    return;
  // The dialog closes only when the host reports that the selection was replaced; otherwise it
  // stays open.
  if (host_.importTaskFile(path, this))
    accept();
}

}  // namespace vantari
