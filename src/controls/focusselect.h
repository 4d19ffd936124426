#pragma once

class QAbstractItemView;

namespace vantari {

// When `view` takes the focus from the keyboard or from its window with no entry selected, its
// current entry (the first when there is none) becomes the selected one: what a screen reader
// reads out is then what Enter, Delete and the other keys act on. A mouse press selects the
// entry it hits itself.
void selectCurrentOnFocus(QAbstractItemView* view);

}  // namespace vantari
