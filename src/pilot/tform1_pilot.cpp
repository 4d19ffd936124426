// Pilot and glider fields, the glider type file, "Set as Default".
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "app/appearance.h"
#include "app/tform1.h"
#include "controls/accessiblefields.h"
#include "core/textfile.h"
#include "flarm/cardrules.h"
#include "pilot/glidertypes.h"
#include "platform/dialogs.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"

namespace vantari {

namespace {

// A placeholder shows in red (a lighter red in the dark style); an edited field in the normal
// text colour of the style.
void showAsPlaceholder(QComboBox* box, const QString& text) {
  box->setEditText(text);
  box->setProperty(kPlaceholderShown, true);
  QPalette p = box->palette();
  p.setColor(QPalette::Text, tintFor(TextTint::Placeholder, darkStyleInUse()));
  box->setPalette(p);
}

void showAsEdited(QComboBox* box) {
  box->setProperty(kPlaceholderShown, false);
  box->setPalette(QPalette());
}

// Makes the glider type list's position follow its text: the pilot may type over a chosen
// type, and the position is what start-up restores. Text equal to an entry (without regard to
// case, as the list's completion matches) selects that entry; any other text selects none.
void followTypedText(QComboBox* box) {
  const QString text = box->currentText();
  const int current = box->currentIndex();
  if (current >= 0 && box->itemText(current).compare(text, Qt::CaseInsensitive) == 0)
    return;
  const int found = text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString);
  if (found == current)
    return;
  QLineEdit* edit = box->lineEdit();
  const int cursor = edit->cursorPosition();
  const QSignalBlocker blockBox(box);
  const QSignalBlocker blockEdit(edit);
  box->setCurrentIndex(found);
  if (edit->text() != text) {
    edit->setText(text);
    edit->setCursorPosition(cursor);
  }
}

// Shows the device's rules on a field as it is edited: a warning mark at the field's end and
// the reasons as its tooltip and accessible description while its text breaks one.
void showCardRules(QComboBox* box, CardValue value) {
  const QString reasons = cardValueReasons(value, box->currentText()).join(QLatin1Char('\n'));
  QLineEdit* edit = box->lineEdit();
  if (!edit)
    return;
  auto* mark = edit->findChild<QAction*>(QStringLiteral("cardRuleMark"));
  if (!mark && !reasons.isEmpty()) {
    mark = new QAction(edit);
    mark->setObjectName(QStringLiteral("cardRuleMark"));
    mark->setIcon(box->style()->standardIcon(QStyle::SP_MessageBoxWarning));
    // Named for assistive tools by the field it belongs to ("Pilot Name: device limits").
    const QString name =
        QString::fromUtf16(cardLimit(value).caption) + QStringLiteral(": device limits");
    mark->setText(name);
    edit->addAction(mark, QLineEdit::TrailingPosition);
    for (QToolButton* button : edit->findChildren<QToolButton*>()) {
      if (button->defaultAction() == mark)
        button->setAccessibleName(name);
    }
  }
  if (mark) {
    mark->setVisible(!reasons.isEmpty());
    mark->setToolTip(reasons);
  }
  box->setToolTip(reasons);
  box->setAccessibleDescription(reasons);
}

}  // namespace

void TForm1::connectPilot() {
  showAsPlaceholder(ComboBox1, QStringLiteral(" No Pilot Name"));
  ComboBox7->setEditText(QString());
  ComboBox2->setEditText(QString());
  ComboBox3->setCurrentIndex(-1);
  showAsPlaceholder(ComboBox4, QStringLiteral(" No Callsign"));
  showAsPlaceholder(ComboBox5, QStringLiteral(" No Competition ID"));

  const std::pair<QComboBox*, void (TForm1::*)()> fields[] = {
      {ComboBox1, &TForm1::ComboBox1Change}, {ComboBox7, &TForm1::ComboBox7Change},
      {ComboBox4, &TForm1::ComboBox4Change}, {ComboBox5, &TForm1::ComboBox5Change},
      {ComboBox2, &TForm1::ComboBox2Change},
  };
  for (const auto& [box, handler] : fields) {
    // Every edit and every selection, by the pilot or by the program.
    connect(box, &QComboBox::editTextChanged, this,
            [this, handler] { guarded([&] { (this->*handler)(); }); });
    // Picking an entry whose text equals the current one changes no text.
    connect(box, &QComboBox::activated, this,
            [this, handler] { guarded([&] { (this->*handler)(); }); });
  }
  // The device's rules, as the fields are edited by the pilot or the program.
  const std::pair<QComboBox*, CardValue> ruled[] = {
      {ComboBox1, CardValue::Pilot},      {ComboBox7, CardValue::Copilot},
      {ComboBox2, CardValue::GliderType}, {ComboBox3, CardValue::CompClass},
      {ComboBox4, CardValue::GliderId},   {ComboBox5, CardValue::CompId},
  };
  for (const auto& [box, value] : ruled) {
    connect(box, &QComboBox::editTextChanged, this, [box, value] { showCardRules(box, value); });
    connect(box, &QComboBox::currentIndexChanged, this,
            [box, value] { showCardRules(box, value); });
  }
  connect(CnButton5, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton5Click(); }); });
}

void TForm1::startGliderTypes() {
  ProgramState& s = state();
  s.GliderTypeLines.clear();
  s.GliderTypeFileName = RegistryEdit1->ReadString(settingname::kGliderTypes, QString());
  if (!s.GliderTypeFileName.isEmpty() && QFileInfo(s.GliderTypeFileName).isFile()) {
    LoadGliderTypes();
    return;
  }
  if (!dialogs().ask(this, QStringLiteral("Glider Type file missing, load now?"), MsgButton::Yes))
    return;
  const QString path =
      dialogs().openFile(this, QStringLiteral("Glider Type File | *.GTF"), services().dataDir);
  if (path.isEmpty())
    return;
  s.GliderTypeFileName = path;
  LoadGliderTypes();
}

void TForm1::LoadGliderTypes() {
  ProgramState& s = state();
  if (s.GliderTypeFileName.isEmpty())
    return;
  {
    const QSignalBlocker blockBox(ComboBox2);
    const QSignalBlocker blockEdit(ComboBox2->lineEdit());
    ComboBox2->clear();
  }
  s.GliderTypeLines.clear();

  QString error;
  std::optional<TextFile> file = readTextFile(s.GliderTypeFileName, &error);
  if (!file) {
    dialogs().notice(this, MsgKind::Error,
                     QStringLiteral("Cannot open file \"%1\". %2")
                         .arg(QDir::toNativeSeparators(s.GliderTypeFileName), error));
    return;
  }
  s.GliderTypeLines = std::move(file->lines);
  {
    const QSignalBlocker blockBox(ComboBox2);
    const QSignalBlocker blockEdit(ComboBox2->lineEdit());
    for (const QString& line : s.GliderTypeLines)
      ComboBox2->addItem(splitGliderTypeLine(line).type);
    // Adding to an empty list selects its first entry; nothing is selected until restored.
    ComboBox2->setCurrentIndex(-1);
  }

  int position = -1;
  try {
    position = gliderPositionFromText(
        RegistryEdit1->ReadString(settingname::kGlider, QStringLiteral("-1")));
  } catch (const RegistryError&) {
    position = -1;
  }
  if (position >= 0) {
    {
      const QSignalBlocker blockBox(ComboBox2);
      const QSignalBlocker blockEdit(ComboBox2->lineEdit());
      selectAnnouncedEntry(ComboBox2, position < ComboBox2->count() ? position : -1);
    }
    ComboBox2Change();
  }
}

void TForm1::ComboBox1Change() {
  showAsEdited(ComboBox1);
}

void TForm1::ComboBox7Change() {
  showAsEdited(ComboBox7);
}

void TForm1::ComboBox4Change() {
  showAsEdited(ComboBox4);
}

void TForm1::ComboBox5Change() {
  showAsEdited(ComboBox5);
}

void TForm1::ComboBox2Change() {
  followTypedText(ComboBox2);
  // A type chosen from the file changes no text while its signals are held back.
  showCardRules(ComboBox2, CardValue::GliderType);
  const int index = ComboBox2->currentIndex();
  const QStringList& lines = state().GliderTypeLines;
  if (index < 0 || index >= lines.size())
    return;
  const QString gliderClass = splitGliderTypeLine(lines.at(index)).gliderClass;
  selectAnnouncedEntry(ComboBox3, ComboBox3->findText(gliderClass, Qt::MatchFixedString));
}

void TForm1::CnButton5Click() {
  RegistryEdit1->WriteString(settingname::kSdDrive, DriveComboBox1->currentText());
}

}  // namespace vantari
