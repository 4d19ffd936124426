#include "lock/lockstore.h"

#include "lock/lockstate.h"
#include "lock/settingscipher.h"
#include "platform/error.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"

namespace vantari {

QString readLockPassword(TRegistryEdit& settings) {
  const QString stored = settings.ReadString(settingname::kControl, QString());
  if (stored.isEmpty())
    return kDefaultLockPassword;
  try {
    return Decrypt(stored, kSettingsPassPhrase);
  } catch (const VantariError&) {
    return stored;
  }
}

std::optional<QString> readLockState(TRegistryEdit& settings) {
  const QString stored = settings.ReadString(settingname::kQuota, QString());
  if (stored.isEmpty())
    return kDefaultLockState;
  try {
    return Decrypt(stored, kSettingsPassPhrase).left(kLockStateMaxLength);
  } catch (const VantariError&) {
    return std::nullopt;
  }
}

QString lockStateUnreadableMessage() {
  return QStringLiteral(
      "The stored button lock settings are invalid (Invalid data).\r\n\r\nVantari will close.");
}

QString writeLockPassword(TRegistryEdit& settings, const QString& password) {
  const QString stored = Encrypt(password, kSettingsPassPhrase);
  settings.WriteString(settingname::kControl, stored);
  return stored;
}

QString writeLockState(TRegistryEdit& settings, const QString& state) {
  const QString stored = Encrypt(state, kSettingsPassPhrase);
  settings.WriteString(settingname::kQuota, stored);
  return stored;
}

}  // namespace vantari
