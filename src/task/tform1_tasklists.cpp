// The pilot's selection and the home field: drops, deletion, NEW Task, labels, capacity.
#include "app/tform1.h"
#include "controls/accessiblefields.h"
#include "platform/dialogs.h"
#include "task/capacity.h"
#include "task/tasklabels.h"
#include "task/tasklistkeys.h"

namespace vantari {

// Connects both drop targets, the mouse press on the selection and the NEW Task button; every
// handler runs through guarded.
void TForm1::connectTaskLists() {
  CnListBox2->setAcceptDrops(true);
  CnListBox3->setAcceptDrops(true);
  connect(CnListBox2, &CnListBox::dropped, this, [this](CnListBox* source, const QPoint& pos) {
    guarded([&] { CnListBox2DragDrop(source, pos); });
  });
  connect(CnListBox3, &CnListBox::dropped, this, [this](CnListBox* source, const QPoint& pos) {
    guarded([&] { CnListBox3DragDrop(source, pos); });
  });
  connect(CnListBox2, &CnListBox::mousePressed, this, [this](Qt::MouseButton b, const QPoint& p) {
    guarded([&] { CnListBox2MouseDown(b, p); });
  });
  connect(CnButton8, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton8Click(); }); });
  new TaskListKeys(*this);
}

// Handles two sources. An entry dragged from CnListBox1 is inserted only when a CUP file is loaded
// and an entry is selected there. An entry dragged inside CnListBox2 moves from where the press
// began (DragStartPoint, set in CnListBox2MouseDown) to the entry under the drop point. A drop
// from any other source only relabels.
void TForm1::CnListBox2DragDrop(CnListBox* source, const QPoint& pos) {
  const int dropIndex = CnListBox2->itemAtPos(pos);
  if (source == CnListBox1 && state().CupLoaded && CnListBox1->itemIndex() >= 0) {
    // Before the entry under the drop point, or appended below the last one.
    const int at = dropIndex >= 0 ? dropIndex : CnListBox2->count();
    CnListBox2->insertItem(at, CnListBox1->item(CnListBox1->itemIndex()));
    // When the capacity check fails, the inserted entry is removed again, so the list is as
    // before; RecalcList still runs.
    if (!check_Flarm(at)) {
      CnListBox2->removeItem(at);
      dialogs().notice(this, MsgKind::Information, QStringLiteral("Maximum Nr of TP's reached !"));
    }
    RecalcList(1);
  } else if (source == CnListBox2) {
    // The origin comes from the press position, not the selection, so a press outside any entry
    // gives -1 and nothing moves.
    const int from = CnListBox2->itemAtPos(DragStartPoint);
    // Removal comes before insertion, so the entry ends exactly at index to: moving index 1 to 3
    // in a b c d e gives a c d b e.
    const int to = dropIndex >= 0 ? dropIndex : CnListBox2->count() - 1;
    if (from >= 0 && from != to) {
      const QString moved = CnListBox2->item(from);
      CnListBox2->removeItem(from);
      CnListBox2->insertItem(to, moved);
      CnListBox2->setItemIndex(to);
    }
    RecalcList(1);
  }
  // Re-labelled also when the recomputation failed, so the labels always fit the list.
  redrawListBox2();
}

// setItems replaces the home field with the dropped entry. The click then refuses with a notice if
// the home field is still empty.
void TForm1::CnListBox3DragDrop(CnListBox* source, const QPoint&) {
  if (source == CnListBox1 && state().CupLoaded && CnListBox1->itemIndex() >= 0)
    CnListBox3->setItems({CnListBox1->item(CnListBox1->itemIndex())});
  // Whatever was dropped, a new task begins.
  CnButton8->click();
}

// Every press records DragStartPoint for a later drag. Only a right press with a selected entry
// asks to delete it, and No is the default answer.
void TForm1::CnListBox2MouseDown(Qt::MouseButton button, const QPoint& pos) {
  DragStartPoint = pos;
  const int selected = CnListBox2->itemIndex();
  if (button != Qt::RightButton || selected < 0)
    return;
  // The question shows at most 30 characters of the entry, starting at position 6.
  const QString question = QStringLiteral("Delete \"") + CnListBox2->item(selected).mid(6, 30) +
                           QStringLiteral("\" from list?");
  if (!dialogs().ask(this, question, MsgButton::No))
    return;
  CnListBox2->removeItem(selected);
  RecalcList(1);
  // Re-labelled also when the recomputation failed, so the labels always fit the list.
  redrawListBox2();
}

// The home entries are joined with a newline after each, so an empty list gives "" and one empty
// entry gives "\n"; both are refused. Without a CUP file the click does nothing.
void TForm1::CnButton8Click() {
  QString homeText;
  for (const QString& entry : CnListBox3->items())
    homeText += entry + QLatin1Char('\n');
  if (homeText.isEmpty() || homeText == QLatin1String("\n")) {
    dialogs().notice(this, MsgKind::Confirmation, QStringLiteral("Define a home field first! "));
    return;
  }
  if (!state().CupLoaded)
    return;
  CnListBox2->clear();
  setAnnouncedText(Bat2, QString::fromUtf16(kEmptyTaskDistance));
  CnListBox2->setItemFrameColor(QColor(0x00, 0x80, 0x00));
  CnListBox2->viewport()->update();
  CnListBox3->setItemIndex(0);
  const QString home = CnListBox3->item(0);
  // The new selection is four copies of the home entry, each with one of the four labels appended.
  CnListBox2->setItems(
      {home + QString::fromUtf16(kLabelTakeOff), home + QString::fromUtf16(kLabelStart),
       home + QString::fromUtf16(kLabelFinish), home + QString::fromUtf16(kLabelLanding)});
}

// Labels come from the entries' positions; only entries whose text changed are written back.
void TForm1::redrawListBox2() {
  const QStringList entries = CnListBox2->items();
  const QStringList labelled = relabelledSelection(entries);
  for (int i = 0; i < labelled.size(); ++i) {
    if (labelled.at(i) != entries.at(i))
      CnListBox2->setItem(i, labelled.at(i));
  }
}

// Callers pass the index just inserted, or 0 after the whole selection was replaced.
bool TForm1::check_Flarm(int lineNr) {
  // The home field takes no part in the measure; an empty one changes nothing.
  return fitsFlarm(CnListBox2->items(), lineNr);
}

}  // namespace vantari
