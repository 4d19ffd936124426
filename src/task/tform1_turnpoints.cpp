// The turnpoint list: country filter, sort order and find.
#include "app/tform1.h"
#include "platform/dialogs.h"

namespace vantari {

namespace {

// Only the letters A to Z are lowered; every other character stays as it is.
QString lowerAsciiLetters(QString text) {
  for (QChar& c : text) {
    if (c.unicode() >= u'A' && c.unicode() <= u'Z')
      c = QChar(c.unicode() + 32);
  }
  return text;
}

}  // namespace

void TForm1::ComboBox6Change() {
  state().CountryFilter = ComboBox6->currentText().left(2);
  loadCupData();
}

void TForm1::RadioGroup2Click() {
  CnListBox1->setSorted(RadioGroup2Item1->isChecked());
  loadCupData();
  CnListBox1->setFocus();
}

void TForm1::CnListBox1MouseDown(Qt::MouseButton button, const QPoint& pos) {
  DragStartPoint = pos;
  if (button != Qt::RightButton)
    return;
  QString typed;
  dialogs().inputBox(this, QStringLiteral("Enter the Code or the Name"), QStringLiteral("Find:"),
                     typed);
  if (typed.isEmpty())
    return;
  const QString wanted = lowerAsciiLetters(typed);
  const QStringList& entries = CnListBox1->items();
  // Every match is selected in turn, so the last one in list order stays selected.
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    if (lowerAsciiLetters(entries.at(i)).contains(wanted)) {
      CnListBox1->setItemIndex(int(i));
      return;
    }
  }
}

}  // namespace vantari
