#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vantari::test {

// Runs `act` on the modal dialog of type `Dialog` as soon as it is shown, from inside its own
// loop. A dialog that does not turn up within five seconds fails the test; a modal window of
// another kind is closed, so the test never hangs.
template <typename Dialog>
void whenModal(std::function<void(Dialog&)> act, bool* reached = nullptr) {
  auto deadline = std::make_shared<QDeadlineTimer>(5000);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, reached, deadline, poll] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      if (reached)
        *reached = true;
      act(*dialog);
      *poll = nullptr;  // ends the cycle of the shared function
      return;
    }
    if (deadline->hasExpired()) {
      if (QWidget* other = QApplication::activeModalWidget())
        other->close();
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace vantari::test
