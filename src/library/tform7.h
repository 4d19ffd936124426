#pragma once

#include <QDialog>

#include "app/appservices.h"
#include "app/programstate.h"

class QLabel;
class QListWidget;

namespace vantari {

// The task selection dialog "Select Task". For now it holds the heading and the list of saved
// tasks that the distance computation reads and writes.
class TForm7 : public QDialog {
  Q_OBJECT
 public:
  TForm7(ProgramState& state, AppServices services, QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QListWidget* TextListBox1 = nullptr;

 private:
  ProgramState& state_;
  AppServices services_;
};

}  // namespace vantari
