#pragma once

#include <QString>
#include <optional>

namespace vantari {

// The lock password and lock state as the settings keep them: enciphered, as "control" and
// "Quota".

// The password from the stored "control": "MQPV" when it is empty; a stored text that cannot be
// deciphered becomes the password itself.
QString lockPasswordFromStored(const QString& stored);

// The lock state from the stored "Quota": the default state when it is empty, else the
// deciphered state cut to 255 characters; nothing when it cannot be deciphered.
std::optional<QString> lockStateFromStored(const QString& stored);

// What the start-up shows before it ends the program over a lock state it cannot read.
QString lockStateUnreadableMessage();

// The stored form of the password or the lock state.
QString storedLockValue(const QString& plain);

}  // namespace vantari
