#pragma once

#include <QStringList>
#include <optional>

#include "drives/drive.h"

namespace vantari {

// Text of a drive's entry in the drive list, letter in lower case:
//   removable  "e:"
//   fixed      "c: [label]" (label in lower case, "[]" without one)
//   network    "f: //server/share" (remote name in lower case; the fixed form without one)
QString driveEntryText(const Drive& drive);

// Position of the entry whose text equals `value` without regard to case; -1 when none does
// (an empty value included).
int findDriveEntry(const QStringList& entries, const QString& value);

// Position of the drive that holds `folder`: the one whose root folder is the longest leading
// part of it. -1 when no drive holds it.
int driveOfFolder(const QList<Drive>& drives, const QString& folder);

// The drive letter a character names, in upper case: 'a' to 'z' are made upper case; anything
// but 'A' to 'Z' is not a drive letter.
std::optional<QChar> driveLetterOf(QChar c);

}  // namespace vantari
