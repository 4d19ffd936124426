// The pilot's selection and the home field: drops, deletion, NEW Task, labels, capacity.
#include "app/tform1.h"

namespace vantari {

void TForm1::connectTaskLists() {}
void TForm1::CnListBox2DragDrop(CnListBox*, const QPoint&) {}
void TForm1::CnListBox3DragDrop(CnListBox*, const QPoint&) {}
void TForm1::CnListBox2MouseDown(Qt::MouseButton, const QPoint&) {}
void TForm1::CnButton8Click() {}
void TForm1::redrawListBox2() {}
bool TForm1::check_Flarm(int) {
  return true;
}

}  // namespace vantari
