#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "map/maplists.h"

namespace vantari {

// Decimal degrees from the CUP coordinate parts: whole degrees, minutes in thousandths (the
// minute digits without their dot) and the hemisphere letter ("S" and "W" negate). Both number
// parts must be digits only; nothing when they are not.
std::optional<double> cupDegrees(const QString& degrees, const QString& thousandths,
                                 QChar hemisphere);

// A coordinate text of the map: 5 decimals, "." as separator, "-" for south and west.
QString mapCoordText(double degrees);

// The point of a task entry in its compact form: latitude and longitude without their dots,
// joined by a comma (for example 5107830N,00407250E).
std::optional<TLoc> compactEntryPoint(const QString& compact);

// The point of a CUP turnpoint line, from its latitude (field 4, for example 5107.830N) and
// longitude (field 5, for example 00407.250E).
std::optional<TLoc> turnpointLinePoint(const QString& cupLine);

// The name of a turnpoint line as the map shows it: field 1 as it stands, every apostrophe
// replaced by a blank, so that it fits between single quotes in a script call.
QString mapTurnpointName(const QString& cupLine);

// The shared lists for a map of the pilot's selection, or the message that says which task
// point cannot be drawn.
struct MapListsOutcome {
  std::optional<MapPointLists> lists;
  QString problem;
};

// Fills the map's point lists from the pilot's selection and the CUP turnpoint section.
// `previous` gives the names that entries beyond the selection keep. Every point between the
// take-off and the landing needs a turnpoint line with readable coordinates; a "NO POINT" entry
// or a code that matches no line there gives a message naming the entry instead. Other
// turnpoint lines without readable coordinates get a placeholder, so the map leaves them out.
MapListsOutcome buildMapPointLists(const QStringList& selection, const QStringList& cupLines,
                                   const MapPointLists& previous);

}  // namespace vantari
