#include "lock/tform3.h"

namespace vantari {

TForm3::TForm3(AppServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("TForm3"));
  setWindowTitle(QStringLiteral("Button Lock"));
  setFixedSize(315, 314);
}

}  // namespace vantari
