#pragma once

#include <QStringList>

namespace vantari {

// The FLARM device takes a task only while this measure stays below it: the bytes of its whole
// declaration. The card rules (flarm/cardrules.h) take their declaration limit from here, so one
// edit adjusts both.
inline constexpr int kFlarmCapacityLimit = 192;

// The capacity measure of a selection whose entry at `lineNr` was just added: the code length
// of that entry, nine for every entry, the code lengths of all entries, and 7. A code is the
// text before an entry's first comma. A `lineNr` outside the selection adds no code length.
int flarmCapacity(const QStringList& entries, int lineNr);

// True when the measure stays below kFlarmCapacityLimit.
bool fitsFlarm(const QStringList& entries, int lineNr);

}  // namespace vantari
