#pragma once

#include <QDialog>
#include <functional>

#include "app/appservices.h"
#include "ui_tform5.h"

namespace vantari {

class TForm1;

// The check window "FlarmData": shows FLARMCFG.TXT as it is on the card, with the declaration
// lines that still hold a placeholder marked "CHECK IT! ". Created hidden at start; "Check"
// shows it, "Close" hides it. It reads the file each time it becomes visible.
class TForm5 : public QDialog, public Ui::TForm5 {
  Q_OBJECT
 public:
  explicit TForm5(AppServices services, QWidget* parent = nullptr);

  // The main window, whose drive list and medium test give the card to read. Set by the main
  // window when it is created.
  void setMainForm(TForm1* form) { mainForm_ = form; }

  void FormShow();
  void FormActivate();
  void CnSpeedButton1Click();
  void CnSpeedButton2Click();
  void CnButton1Click();
  void CnButton2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Runs a handler; an error it raises is shown as an error message.
  void guarded(const std::function<void()>& handler);
  // Enables the arrow buttons as the box list can scroll.
  void updateArrows();
  // Closes the window as soon as its showing is over.
  void closeSoon();

  AppServices services_;
  TForm1* mainForm_ = nullptr;
  bool placed_ = false;
};

}  // namespace vantari
