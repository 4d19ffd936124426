/*
 * Measures a selection's FLARM declaration from the code lengths of its entries and compares that
 * measure with kFlarmCapacityLimit.
 */
#include "task/capacity.h"

#include "cup/cupfields.h"

namespace vantari {

namespace {

int codeLength(const QString& entry) {
  return int(entryCode(entry).size());
}

}  // namespace

int flarmCapacity(const QStringList& entries, int lineNr) {
  int codes = 0;
  for (const QString& entry : entries)
    codes += codeLength(entry);
  // Example: codes of 3, 4 and 5 characters with lineNr 1 give 4 + 27 + 12 + 7 = 50.
  const int added = lineNr >= 0 && lineNr < entries.size() ? codeLength(entries.at(lineNr)) : 0;
  return added + 9 * int(entries.size()) + codes + 7;
}

bool fitsFlarm(const QStringList& entries, int lineNr) {
  return flarmCapacity(entries, lineNr) < kFlarmCapacityLimit;
}

}  // namespace vantari
