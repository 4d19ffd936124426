/*
 * Implements Dialogs with Qt's message, input and file dialogs. message, inputBox and openFile
 * hold a FocusReturn for as long as their dialog runs. The helpers in the anonymous namespace
 * translate between MsgButton or MsgKind and QMessageBox values. Both file dialogs use Qt's own
 * dialog and a name filter rewritten by caseInsensitiveNameFilter, so the extension matches in
 * either letter case.
 */
#include "platform/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/focusreturn.h"

namespace vantari {

namespace {

// MsgButton::None, and any value outside the enum, gives NoButton.
QMessageBox::StandardButton toQt(MsgButton b) {
  switch (b) {
    case MsgButton::Ok:
      return QMessageBox::Ok;
    case MsgButton::Yes:
      return QMessageBox::Yes;
    case MsgButton::No:
      return QMessageBox::No;
    case MsgButton::Cancel:
      return QMessageBox::Cancel;
    case MsgButton::None:
      break;
  }
  return QMessageBox::NoButton;
}

// Takes an int because exec() returns one; any value other than the four buttons becomes
// MsgButton::None.
MsgButton fromQt(int b) {
  switch (b) {
    case QMessageBox::Ok:
      return MsgButton::Ok;
    case QMessageBox::Yes:
      return MsgButton::Yes;
    case QMessageBox::No:
      return MsgButton::No;
    case QMessageBox::Cancel:
      return MsgButton::Cancel;
    default:
      return MsgButton::None;
  }
}

// Confirmation gets the question icon and Error the critical one.
QMessageBox::Icon iconFor(MsgKind kind) {
  switch (kind) {
    case MsgKind::Warning:
      return QMessageBox::Warning;
    case MsgKind::Error:
      return QMessageBox::Critical;
    case MsgKind::Information:
      return QMessageBox::Information;
    case MsgKind::Confirmation:
      return QMessageBox::Question;
    case MsgKind::Plain:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MsgButton QtDialogs::message(QWidget* parent, MsgKind kind, const QString& text, MsgButtons buttons,
                             MsgButton defaultButton) {
  // Locals are destroyed in reverse order, so the box is gone before focusBack gives the focus
  // back.
  const FocusReturn focusBack;
  // The title is the application name; no buttons are given here, so the box holds only those
  // added from `buttons` below.
  QMessageBox box(iconFor(kind), QApplication::applicationName(), text, QMessageBox::NoButton,
                  parent);
  // Only the flags set in `buttons` add a button, in the order Yes, No, Ok, Cancel.
  for (MsgButton b : {MsgButton::Yes, MsgButton::No, MsgButton::Ok, MsgButton::Cancel}) {
    if (buttons.testFlag(b))
      box.addButton(toQt(b));
  }
  if (defaultButton != MsgButton::None)
    box.setDefaultButton(toQt(defaultButton));
  const int result = box.exec();
  const MsgButton answer = fromQt(result);
  // Closing the box with Esc or its close box answers like its "no" button.
  if (answer == MsgButton::None) {
    if (buttons.testFlag(MsgButton::No))
      return MsgButton::No;
    if (buttons.testFlag(MsgButton::Cancel))
      return MsgButton::Cancel;
    return MsgButton::Ok;
  }
  return answer;
}

bool QtDialogs::inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                         QString& value) {
  const FocusReturn focusBack;
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
  // On cancel, `value` is emptied rather than left holding the starting text.
  value = ok ? text : QString();
  return ok;
}

QString QtDialogs::openFile(QWidget* parent, const QString& filter, const QString& initialDir) {
  const FocusReturn focusBack;
  QFileDialog dialog(parent);
  // ExistingFile accepts only a file that exists; a cancel or an empty selection returns an empty
  // string.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(initialDir);
  dialog.setNameFilter(caseInsensitiveNameFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

QString QtDialogs::saveFile(QWidget* parent, const QString& filter, const QString& suggestedPath,
                            const QString& defaultSuffix) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Added to the typed name before the dialog checks for a file of that name and asks.
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(caseInsensitiveNameFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // The suggested path is split in two: its folder opens the dialog and its file name fills the
  // name field.
  const QFileInfo suggested(suggestedPath);
  dialog.setDirectory(suggested.absolutePath());
  dialog.selectFile(suggested.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

// Example: "Text | *.txt;*.LOG" is split at the first bar and at semicolons or blanks, giving
// "Text (*.txt *.TXT *.LOG *.log)". Without a bar, the whole text is the description and the
// pattern is "*". A bar with nothing after it gives "Text ()".
QString caseInsensitiveNameFilter(const QString& filter) {
  const int bar = filter.indexOf(QLatin1Char('|'));
  const QString description = (bar < 0 ? filter : filter.left(bar)).trimmed();
  const QString patterns = bar < 0 ? QStringLiteral("*") : filter.mid(bar + 1).trimmed();
  QStringList all;
  for (const QString& p :
       patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
    // Each pattern adds its own spelling, then its lower- and upper-case spellings; repeats are
    // dropped and first-seen order is kept.
    for (const QString& variant : {p, p.toLower(), p.toUpper()}) {
      if (!all.contains(variant))
        all << variant;
    }
  }
  return QStringLiteral("%1 (%2)").arg(description, all.join(QLatin1Char(' ')));
}

}  // namespace vantari
