#pragma once

#include <QString>

namespace vantari {

// The password that opens the lock window while none is stored.
inline const QString kDefaultLockPassword = QStringLiteral("MQPV");
// The lock state while none is stored: all three commands unlocked. Only three of its positions
// carry a lock; the other characters are filler that nothing reads.
inline const QString kDefaultLockState = QStringLiteral("A19F3DEAA0F3");
// The lock state is an 8-bit text of at most this many characters.
constexpr int kLockStateMaxLength = 255;

// The commands that can be locked.
enum class LockedCommand {
  lcSetCupFile,    // "Set CUP file": position 6, locked when "A"
  lcSetAsDefault,  // "Set as Default" and the drive list: position 8, locked when "D"
  lcDeleteTask,    // "Delete" of saved tasks: position 9, locked when "D"
};

inline constexpr LockedCommand kLockedCommands[] = {
    LockedCommand::lcSetCupFile, LockedCommand::lcSetAsDefault, LockedCommand::lcDeleteTask};

// Whether the state locks the command. Any character but the locking one, and a state too short
// to have the position, leaves it unlocked.
bool isLocked(const QString& state, LockedCommand command);

// Writes the command's position: its locking character, or its unlocking one. A state too short
// to have the position is first filled up from the default state.
void setLocked(QString& state, LockedCommand command, bool locked);

}  // namespace vantari
