#pragma once

class QAbstractButton;
class QWidget;

namespace vantari {

// F1 anywhere in `window` (whichever of its controls has the focus) presses `helpButton`, the
// window's own "Help", so the key opens the same topic as the button.
void pressHelpOnF1(QWidget* window, QAbstractButton* helpButton);

}  // namespace vantari
