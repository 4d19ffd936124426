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

  // Enables or disables "Delete" (the button lock).
  void setDeleteEnabled(bool enabled);

 private:
  ProgramState& state_;
  AppServices services_;
  bool deleteEnabled_ = true;
};

}  // namespace vantari
