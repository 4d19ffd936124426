#include "task/tasklistkeys.h"

#include <QKeyEvent>

#include "app/tform1.h"

namespace vantari {

namespace {

// Centre of an entry in the list's entries area.
QPoint entryPoint(const CnListBox* list, int row) {
  return list->visualRect(list->model()->index(row, 0)).center();
}

// A point below the last entry (on no entry).
QPoint belowLastEntry(const CnListBox* list) {
  if (list->count() == 0)
    return {0, 0};
  return list->visualRect(list->model()->index(list->count() - 1, 0)).bottomLeft() + QPoint(0, 1);
}

bool isEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

TaskListKeys::TaskListKeys(TForm1& form) : QObject(&form), form_(form) {
  form.CnListBox1->installEventFilter(this);
  form.CnListBox2->installEventFilter(this);
}

bool TaskListKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress)
    return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  bool taken = false;
  if (watched == form_.CnListBox1)
    taken = turnpointListKey(key);
  else if (watched == form_.CnListBox2)
    taken = selectionKey(key);
  // A key taken here never reaches the list: its typed prefix starts afresh all the same, so
  // "ULM", Enter, "GIEN" finds GIEN and not ULM again.
  if (taken)
    static_cast<CnListBox*>(watched)->resetTypeAhead();
  return taken;
}

bool TaskListKeys::turnpointListKey(const QKeyEvent& key) {
  CnListBox* list = form_.CnListBox1;
  if (key.matches(QKeySequence::Find)) {
    const int selected = list->itemIndex();
    const QPoint at = selected >= 0 ? entryPoint(list, selected) : QPoint(0, 0);
    form_.guarded([&] { form_.CnListBox1MouseDown(Qt::RightButton, at); });
    return true;
  }
  if (!isEnter(key))
    return false;
  if (key.modifiers() & Qt::ControlModifier) {
    form_.guarded([&] { form_.CnListBox3DragDrop(list, {0, 0}); });
  } else {
    // A full task (take-off, start, finish, landing) takes the point before its finish, as a
    // drop on the finish entry does; a shorter selection gets it appended.
    CnListBox* selection = form_.CnListBox2;
    const int count = selection->count();
    const QPoint at = count >= 4 ? entryPoint(selection, count - 2) : belowLastEntry(selection);
    form_.guarded([&] { form_.CnListBox2DragDrop(list, at); });
  }
  return true;
}

bool TaskListKeys::selectionKey(const QKeyEvent& key) {
  CnListBox* list = form_.CnListBox2;
  const int selected = list->itemIndex();
  if (key.key() == Qt::Key_Delete) {
    if (selected >= 0)
      form_.guarded(
          [&] { form_.CnListBox2MouseDown(Qt::RightButton, entryPoint(list, selected)); });
    return true;
  }
  if (!(key.modifiers() & Qt::ControlModifier) ||
      (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down))
    return false;
  const int target = selected + (key.key() == Qt::Key_Up ? -1 : 1);
  if (selected < 0 || target < 0 || target >= list->count())
    return true;
  // Pressed on the selected entry, dropped on its neighbour.
  form_.guarded([&] {
    form_.DragStartPoint = entryPoint(list, selected);
    form_.CnListBox2DragDrop(list, entryPoint(list, target));
  });
  return true;
}

}  // namespace vantari
