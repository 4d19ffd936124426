#pragma once

#include <QPointer>
#include <QWidget>

namespace vantari {

// Gives the focus back to `control` and brings its window to the front; nothing when the control
// is gone or hidden. A control disabled meanwhile leaves the focus to its window.
void returnFocusTo(QWidget* control);

// Around a modal box: remembers the control that has the focus when it is made and gives it the
// focus back when it ends, so the pilot keeps their place.
class FocusReturn {
 public:
  FocusReturn();
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> control_;
};

// For a window that is shown and hidden again: the control of another window that had the focus
// when it was shown gets it back when the window is hidden while it is the active one.
void returnFocusOnHide(QWidget* window);

}  // namespace vantari
