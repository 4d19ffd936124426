#include "flarm/tform5.h"

namespace vantari {

TForm5::TForm5(AppServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("TForm5"));
  setWindowTitle(QStringLiteral("FlarmData"));
}

}  // namespace vantari
