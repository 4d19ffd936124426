/*
 * Passes each key press of a window and its children to one handler first; keys the handler
 * accepts stop there.
 */
#include "lock/keypreview.h"

#include <QKeyEvent>
#include <QWidget>

namespace vantari {

KeyPreview::KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> onKeyDown)
    : QObject(window), onKeyDown_(std::move(onKeyDown)) {
  window->installEventFilter(this);
  // Only children that exist now get the filter; widgets added later are not previewed.
  for (QWidget* control : window->findChildren<QWidget*>())
    control->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && onKeyDown_(static_cast<QKeyEvent*>(event)))
    return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace vantari
