/*
 * Converts the lock password and lock state between their enciphered settings form and plain text,
 * with fallbacks for empty or undecipherable values.
 */
#include "lock/lockstore.h"

#include "core/error.h"
#include "lock/lockstate.h"
#include "lock/settingscipher.h"

namespace vantari {

QString lockPasswordFromStored(const QString& stored) {
  if (stored.isEmpty())
    return kDefaultLockPassword;
  try {
    return Decrypt(stored, kSettingsPassPhrase);
  } catch (const VantariError&) {
    return stored;
  }
}

std::optional<QString> lockStateFromStored(const QString& stored) {
  if (stored.isEmpty())
    return kDefaultLockState;
  try {
    return Decrypt(stored, kSettingsPassPhrase).left(kLockStateMaxLength);
  } catch (const VantariError&) {
    // The caller treats nothing as fatal: start-up shows lockStateUnreadableMessage and ends the
    // program.
    return std::nullopt;
  }
}

QString lockStateUnreadableMessage() {
  return QStringLiteral(
      "The stored button lock settings are invalid (Invalid data).\r\n\r\nVantari will close.");
}

QString storedLockValue(const QString& plain) {
  return Encrypt(plain, kSettingsPassPhrase);
}

}  // namespace vantari
