/*
 * Maps each lockable command to one character position in the lock state text, with its locking
 * and unlocking letters, and reads or writes that position.
 */
#include "lock/lockstate.h"

namespace vantari {

namespace {

struct LockPosition {
  int index;  // 0-based
  QChar locked;
  QChar unlocked;
};

// Position 6 uses the opposite letters to positions 8 and 9.
LockPosition positionOf(LockedCommand command) {
  switch (command) {
    case LockedCommand::lcSetCupFile:
      return {5, QLatin1Char('A'), QLatin1Char('D')};
    case LockedCommand::lcSetAsDefault:
      return {7, QLatin1Char('D'), QLatin1Char('A')};
    case LockedCommand::lcDeleteTask:
      return {8, QLatin1Char('D'), QLatin1Char('A')};
  }
  // An enum value outside the three cases is treated as the delete-task position.
  return {8, QLatin1Char('D'), QLatin1Char('A')};
}

}  // namespace

bool isLocked(const QString& state, LockedCommand command) {
  const LockPosition p = positionOf(command);
  return p.index < state.size() && state.at(p.index) == p.locked;
}

void setLocked(QString& state, LockedCommand command, bool locked) {
  const LockPosition p = positionOf(command);
  if (state.size() <= p.index)
    state += kDefaultLockState.mid(state.size(), p.index + 1 - state.size());
  state[p.index] = locked ? p.locked : p.unlocked;
}

}  // namespace vantari
