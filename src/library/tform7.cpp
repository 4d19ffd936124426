#include "library/tform7.h"

#include <QLabel>
#include <QListWidget>

namespace vantari {

TForm7::TForm7(ProgramState& state, AppServices services, QWidget* parent)
    : QDialog(parent), state_(state), services_(std::move(services)) {
  setObjectName(QStringLiteral("TForm7"));
  setWindowTitle(QStringLiteral("Select Task"));
  setFixedSize(523, 347);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(60, 12, 440, 22);
  TextListBox1 = new QListWidget(this);
  TextListBox1->setObjectName(QStringLiteral("TextListBox1"));
  TextListBox1->setGeometry(16, 56, 491, 230);
  TextListBox1->setAccessibleName(QStringLiteral("Saved tasks"));
}

void TForm7::setDeleteEnabled(bool enabled) {
  deleteEnabled_ = enabled;
}

}  // namespace vantari
