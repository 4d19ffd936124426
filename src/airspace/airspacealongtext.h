#pragma once

#include <QList>
#include <QString>

#include "airspace/airspacealong.h"

namespace vantari {

// The heading of the task sheet's section, and its one line when nothing counts.
inline constexpr const char* kAirspaceSectionTitle = "Airspace along the task";
inline constexpr const char* kNoAirspaceText = "No airspace along the task";

// One line of the section: a leg's heading, an airspace on it, or a turnpoint inside one.
struct AirspaceSheetLine {
  enum class Kind { Leg, Airspace, PointInside, Nothing };
  Kind kind = Kind::Nothing;
  QString text;
};

// The section as the sheet shows and prints it: for every leg that enters an airspace, the leg
// ("Start Alpha - TP 1 Bravo") and one line per airspace, with its name, class or type, floor and
// ceiling as the file writes them and where the leg is inside it
// ("Range R-1, R, SFC to FL 95: from km 22.3 to km 29.8"); then every route point inside an
// airspace ("TP 1 Bravo lies inside Bravo CTR, D, CTR, GND to 2500ft MSL"); or the one line
// "No airspace along the task".
QList<AirspaceSheetLine> airspaceSheetLines(const AirspaceAlongTask& along,
                                            const QList<RoutePoint>& route,
                                            const QList<Airspace>& airspaces);

// "Range R-1, R, SFC to FL 95": an airspace as the section names it.
QString airspaceDescription(const Airspace& airspace);

}  // namespace vantari
