#pragma once

#include <QString>

#include "lock/lockstate.h"

namespace vantari {

// What the lock window needs from the main window: the lock state and the password to read and
// change, a way to put a lock into effect on the controls it guards, and the help routine.
class LockHost {
 public:
  virtual ~LockHost() = default;

  virtual QString lockState() const = 0;
  virtual void setLockState(const QString& state) = 0;
  virtual QString lockPassword() const = 0;
  virtual void setLockPassword(const QString& password) = 0;
  // Enables or disables the controls of the command at once.
  virtual void applyLock(LockedCommand command, bool locked) = 0;
  virtual void showLockHelp(int topic) = 0;
};

}  // namespace vantari
