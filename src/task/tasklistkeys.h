#pragma once

#include <QObject>

class QKeyEvent;

namespace vantari {

class TForm1;

// Keyboard alternatives to dragging between the lists of the main window, each running the
// handler the drop runs:
// - turnpoint list, Enter: the selected turnpoint goes into the pilot's selection before its
//   second-to-last entry (the finish), as a drop on that entry, when the selection has at least
//   four entries; into a shorter one it is appended, as a drop below its last entry (capacity
//   check included either way);
// - turnpoint list, Ctrl+Enter: the selected turnpoint becomes the home field, as a drop on it;
// - turnpoint list, Ctrl+F: the find box of a right click;
// - pilot's selection, Delete: the question of a right click;
// - pilot's selection, Ctrl+Up and Ctrl+Down: the selected entry moves by one, as a drag within
//   the list does.
// The keys are taken by the lists, so Enter never reaches the window's default button there.
class TaskListKeys : public QObject {
 public:
  // Watches the form's turnpoint list and pilot's selection; owned by the form.
  explicit TaskListKeys(TForm1& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool turnpointListKey(const QKeyEvent& key);
  bool selectionKey(const QKeyEvent& key);

  TForm1& form_;
};

}  // namespace vantari
