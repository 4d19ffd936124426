#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace vantari {

// Lets a window see every key press of its controls before the focused control does. The
// handler returns true for a key it has dealt with; that key goes no further.
class KeyPreview : public QObject {
 public:
  KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> onKeyDown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool(QKeyEvent*)> onKeyDown_;
};

}  // namespace vantari
