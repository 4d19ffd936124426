// The main window's part of the button lock: the password prompt on Ctrl+F11, the lock window's
// host, and the lock steps of start-up and shutdown.
#include <QKeyEvent>

#include "app/tform1.h"
#include "library/tform7.h"
#include "lock/keypreview.h"
#include "lock/lockstore.h"
#include "lock/tform3.h"
#include "platform/dialogs.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"

namespace vantari {

void TForm1::connectLock() {
  // The preview is parented to the window, so it lives as long as the window; returning true only
  // for Ctrl+F11 lets every other key reach the focused control.
  new KeyPreview(this, [this](QKeyEvent* event) {
    if (event->key() != Qt::Key_F11 || !(event->modifiers() & Qt::ControlModifier))
      return false;
    guarded([this] { FormKeyDown(); });
    return true;
  });
  if (TForm3* lockWindow = forms_.Form3) {
    lockWindow->setHost(this);
    // Clears the lock window's host pointer when the main window is destroyed, so the lock window
    // never calls into a dead host; the connection drops if the lock window goes first.
    connect(this, &QObject::destroyed, lockWindow, [lockWindow] { lockWindow->setHost(nullptr); });
  }
}

void TForm1::FormKeyDown() {
  QString entry;
  // A cancelled box opens nothing, whatever the password is.
  if (!dialogs().inputBox(this, QStringLiteral("Password needed"),
                          QStringLiteral("Enter the password:"), entry)) {
    return;
  }
  // Compared against the plain password held since startLockPassword.
  if (entry == password) {
    if (forms_.Form3)
      forms_.Form3->showLockWindow();
    return;
  }
  dialogs().notice(this, MsgKind::Confirmation,
                   QStringLiteral("Password NOT correct\r\n\r\nUse MQPV for first installation"));
}

QString TForm1::lockState() const {
  return Checkboxstring;
}

void TForm1::setLockState(const QString& state) {
  Checkboxstring = state;
}

QString TForm1::lockPassword() const {
  return password;
}

void TForm1::setLockPassword(const QString& newPassword) {
  password = newPassword;
}

void TForm1::applyLock(LockedCommand command, bool locked) {
  // Each command maps to the widgets it guards; lcSetAsDefault disables both its button and the
  // drive list.
  switch (command) {
    case LockedCommand::lcSetCupFile:
      CnButton1->setEnabled(!locked);
      break;
    case LockedCommand::lcSetAsDefault:
      CnButton5->setEnabled(!locked);
      DriveComboBox1->setEnabled(!locked);
      break;
    case LockedCommand::lcDeleteTask:
      if (forms_.Form7)
        forms_.Form7->setDeleteEnabled(!locked);
      break;
  }
}

void TForm1::showLockHelp(int topic) {
  ShowHelpTopic(topic);
}

void TForm1::startLockPassword() {
  // The raw stored text is kept in atStart_ as read, before any deciphering.
  const QString stored = RegistryEdit2->ReadString(settingname::kControl, QString());
  atStart_.control = stored;
  password = lockPasswordFromStored(stored);
}

bool TForm1::startLockState() {
  const QString stored = RegistryEdit1->ReadString(settingname::kQuota, QString());
  const std::optional<QString> state = lockStateFromStored(stored);
  if (!state) {
    dialogs().notice(this, MsgKind::Confirmation, lockStateUnreadableMessage());
    closing_ = true;  // the program ends here; nothing is written back
    services().terminate(-1);
    return false;
  }
  atStart_.quota = stored;
  Checkboxstring = *state;
  // Puts every lock into effect once at start, so the controls match the stored state before the
  // lock window is ever shown.
  for (const LockedCommand command : kLockedCommands)
    applyLock(command, isLocked(Checkboxstring, command));
  return true;
}

void TForm1::storeLockPassword() {
  // After this, password holds the enciphered form rather than the plain one, so this step belongs
  // only at the end of shutdown.
  password = storedLockValue(password);
  RegistryEdit2->WriteString(settingname::kControl, password);
}

void TForm1::storeLockState() {
  // Likewise replaces Checkboxstring with its enciphered form before writing it.
  Checkboxstring = storedLockValue(Checkboxstring);
  RegistryEdit1->WriteString(settingname::kQuota, Checkboxstring);
}

}  // namespace vantari
