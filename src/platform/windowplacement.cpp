/*
 * Places a top-level window centred over the window that holds its opener. It then pulls the
 * window back inside the available area of the opener's screen, or of the primary screen when the
 * opener has none. It also tells whether a widget's window carries the stay-on-top hint.
 */
#include "platform/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantari {

void centreOnOpener(QWidget* window, const QWidget* opener) {
  if (!window || !opener)
    return;
  const QWidget* from = opener->window();
  QRect frame = window->frameGeometry();
  frame.moveCenter(from->frameGeometry().center());
  const QScreen* screen = from->screen() ? from->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    // Right and bottom are clamped first, then left and top. A frame larger than the area
    // therefore ends with its top-left corner on the area's top-left, and its overflow hangs off
    // the right and bottom.
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
  }
  window->move(frame.topLeft());
}

bool staysOnTop(const QWidget* widget) {
  return widget && widget->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace vantari
