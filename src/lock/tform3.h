#pragma once

#include <QDialog>
#include <functional>

#include "app/appservices.h"
#include "lock/lockstate.h"
#include "ui_tform3.h"

namespace vantari {

class LockHost;

// The lock window "Button Lock": a "LOCK" box for each of the three commands that can be locked,
// "Set Password", "Save + Close" and "Help". Created hidden at start; the password prompt of the
// main window shows it. Every change of a box takes effect at once through its host.
class TForm3 : public QDialog, public Ui::TForm3 {
  Q_OBJECT
 public:
  explicit TForm3(AppServices services, QWidget* parent = nullptr);

  // The main window whose lock state, password and controls the window works on. Set once when
  // the main window is made.
  void setHost(LockHost* host) { host_ = host; }

  // Shows the window, or brings it to the front when it is open.
  void showLockWindow();

  void FormShow();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void CnButton6Click();
  void CnButton5Click();
  void CnButton1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void guarded(const std::function<void()>& handler);
  // Writes the command's position of the lock state and puts the lock into effect.
  void lockCommand(LockedCommand command, bool locked);

  AppServices services_;
  LockHost* host_ = nullptr;
  bool placed_ = false;
};

}  // namespace vantari
