#include "controls/multiinputbox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "controls/multiinputboxrules.h"
#include "platform/errorreport.h"

namespace vantari {

namespace {

const char* const kFieldTypeProperty = "fieldType";

TFieldType fieldTypeOf(const QObject* edit) {
  return TFieldType(edit->property(kFieldTypeProperty).toInt());
}

}  // namespace

TMultiInputDialog::TMultiInputDialog(QWidget* owner, const QString& title, TInputRecArray fields,
                                     Dialogs& dialogs)
    : QDialog(owner), fields_(std::move(fields)), dialogs_(dialogs) {
  checkInputFields(fields_);
  setObjectName(QStringLiteral("MultiInputBox"));
  setWindowTitle(title);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  if (owner)
    setFont(owner->font());

  const QFontMetrics metrics(font());
  const int digitWidth = metrics.horizontalAdvance(QStringLiteral("0"));
  const int wideWidth = metrics.horizontalAdvance(QStringLiteral("W"));
  QList<int> labelWidths;
  QList<int> editWidths;
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    const TInputRec& field = fields_[i];
    auto* label = new QLabel(field.Prompt, this);
    label->setObjectName(QStringLiteral("Label%1").arg(i));
    labels.append(label);
    labelWidths.append(metrics.horizontalAdvance(field.Prompt));

    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit%1").arg(i));
    edit->setAccessibleName(field.Prompt);
    edit->setProperty(kFieldTypeProperty, int(field.FieldType));
    const QString text = multiInputInitialText(field);
    // A longer initial value is shown whole; typing stops at MaxLength.
    if (field.MaxLength > 0)
      edit->setMaxLength(std::max<int>(field.MaxLength, int(text.size())));
    edit->setText(text);
    edit->installEventFilter(this);
    label->setBuddy(edit);
    edits.append(edit);
    editWidths.append(multiInputEditWidth(field.FieldType, field.MaxLength, digitWidth, wideWidth));
  }

  const MultiInputLayout layout = multiInputLayout(labelWidths, editWidths);
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    labels.at(i)->adjustSize();
    labels.at(i)->move(layout.labels.at(i));
    edits.at(i)->setGeometry(layout.edits.at(i));
  }
  setFixedSize(layout.dialog);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(QRect(layout.okButton, kMultiInputButtonSize));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(QRect(layout.cancelButton, kMultiInputButtonSize));
  // Enter in the last field answers "OK" (in the others it moves on, see eventFilter) and Esc
  // "Cancel"; Tab reaches the buttons after the fields.
  OKButton->setDefault(true);
  for (qsizetype i = 1; i < edits.size(); ++i)
    setTabOrder(edits.at(i - 1), edits.at(i));
  setTabOrder(edits.constLast(), OKButton);
  setTabOrder(OKButton, CancelButton);
  edits.constFirst()->setFocus();

  connect(OKButton, &QPushButton::clicked, this,
          [this] { runReportingErrors(dialogs_, this, [this] { OKButtonClick(); }); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  const QRect over = owner ? owner->window()->frameGeometry()
                           : (QGuiApplication::primaryScreen()
                                  ? QGuiApplication::primaryScreen()->availableGeometry()
                                  : QRect());
  if (over.isValid())
    move(over.center() - rect().center());
}

void TMultiInputDialog::OKButtonClick() {
  // Every field is read before any is stored, so a bad number leaves the list as it was.
  QList<QVariant> values;
  for (qsizetype i = 0; i < fields_.size(); ++i)
    values.append(multiInputValue(fields_[i].FieldType, edits.at(i)->text()));
  for (qsizetype i = 0; i < fields_.size(); ++i)
    fields_[i].FieldValue = values.at(i);
  accept();
}

bool TMultiInputDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter in any field but the last moves to the next one, so that a half-filled dialog is
    // never answered by it (an empty new password set by mistake).
    const qsizetype at = edits.indexOf(qobject_cast<QLineEdit*>(watched));
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && at >= 0 &&
        at + 1 < edits.size()) {
      edits.at(at + 1)->setFocus(Qt::TabFocusReason);
      return true;
    }
    const QString typed = key->text();
    // Editing keys (arrows, Delete, Ctrl+C ...) pass; a typed character must belong to the type.
    if (!typed.isEmpty() && typed.at(0).unicode() >= 0x20 && typed.at(0) != QChar(0x7F)) {
      const TFieldType type = fieldTypeOf(watched);
      for (const QChar c : typed) {
        if (!multiInputKeyAccepted(type, c))
          return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool MultiInputBox(QWidget* owner, const QString& title, const TInputRecArray& fields,
                   Dialogs& dialogs) {
  TMultiInputDialog dialog(owner, title, fields, dialogs);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vantari
