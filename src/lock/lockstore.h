#pragma once

#include <QString>
#include <optional>

namespace vantari {

class TRegistryEdit;

// The lock password and lock state as the settings keep them: enciphered, as "control" and
// "Quota". A registry error of a read or write passes to the caller.

// The password at start-up: "MQPV" when "control" is empty; a stored text that cannot be
// deciphered becomes the password itself.
QString readLockPassword(TRegistryEdit& settings);

// The lock state at start-up: the default state when "Quota" is empty, else the deciphered
// state cut to 255 characters; nothing when the stored state cannot be deciphered.
std::optional<QString> readLockState(TRegistryEdit& settings);

// What the start-up shows before it ends the program over a lock state it cannot read.
QString lockStateUnreadableMessage();

// Enciphers the password, stores it as "control" and returns the stored text.
QString writeLockPassword(TRegistryEdit& settings, const QString& password);

// Enciphers the lock state, stores it as "Quota" and returns the stored text.
QString writeLockState(TRegistryEdit& settings, const QString& state);

}  // namespace vantari
