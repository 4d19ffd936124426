#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "cup/cupfields.h"

namespace vantari {

// A CUP latitude: two digits of degrees, two of minutes, a full stop, one to three decimals of
// minutes, then a capital N or S (5107.830N). At most 90 degrees, minutes under 60.
bool isCupLatitude(const QString& field);
// A CUP longitude: as a latitude with three digits of degrees and E or W (00405.490E). At most
// 180 degrees, minutes under 60.
bool isCupLongitude(const QString& field);

// The column `field` of a turnpoint line, or a null text when the line has too few commas to
// hold it; the last column may end the line.
QString presentCupField(const QString& line, CupField field);

// True when a turnpoint line of `cupLines` (the in-memory turnpoint section, header first)
// holds a valid latitude and longitude in fields 4 and 5: a file without one is no turnpoint
// file (random bytes, an empty file, a text of another kind).
bool holdsTurnpoints(const QStringList& cupLines);

// A task point whose turnpoint line holds a coordinate that is not valid.
struct InvalidTaskCoordinate {
  QString entry;  // the entry of the pilot's selection
  QString field;  // "latitude" or "longitude"
  QString value;  // the field as the CUP file has it (null when the line lacks it)
};

// The first entry of the pilot's selection whose turnpoint line (the last line with its code)
// has an invalid latitude or longitude. Entries that match no line, and "NO POINT" entries, are
// passed over: they are reported elsewhere.
std::optional<InvalidTaskCoordinate> firstInvalidTaskCoordinate(const QStringList& entries,
                                                                const QStringList& cupLines);
// Every such entry and field, in the order of the selection (latitude before longitude); an
// entry that stands more than once is named once.
QList<InvalidTaskCoordinate> invalidTaskCoordinates(const QStringList& entries,
                                                    const QStringList& cupLines);

}  // namespace vantari
