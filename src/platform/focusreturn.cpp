/*
 * Gives keyboard focus back to the control that held it before a window took it. FocusReturn notes
 * that control when made and restores it when destroyed; returnFocusOnHide hangs a watcher, owned
 * by the window, that notes it on each show and restores it when the program hides the window.
 */
#include "platform/focusreturn.h"

#include <QApplication>
#include <QEvent>

namespace vantari {

namespace {

class HideWatch : public QObject {
 public:
  explicit HideWatch(QWidget* window) : QObject(window), window_(window) {
    // A window shown already, before it is watched: the focus has not moved to it yet.
    if (window->isVisible())
      noteFocus();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_)
      return false;
    if (event->type() == QEvent::Show) {
      noteFocus();
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
      const QWidget* active = QApplication::activeWindow();
      // Only when no other window became active, so focus is not pulled from a window the user
      // went to.
      if (!active || active == window_)
        returnFocusTo(control_);
      control_.clear();
    }
    return false;
  }

 private:
  void noteFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != window_)
      control_ = focus;
  }

  QWidget* window_;
  // A QPointer, so a deleted control reads as null, which returnFocusTo ignores.
  QPointer<QWidget> control_;
};

}  // namespace

void returnFocusTo(QWidget* control) {
  if (!control || !control->isVisible())
    return;
  QWidget* window = control->window();
  window->activateWindow();
  if (control->isEnabled())
    control->setFocus(Qt::OtherFocusReason);
}

FocusReturn::FocusReturn() : control_(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
  returnFocusTo(control_);
}

void returnFocusOnHide(QWidget* window) {
  window->installEventFilter(new HideWatch(window));
}

}  // namespace vantari
