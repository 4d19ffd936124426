#pragma once

#include <QList>
#include <QString>

#include "airspace/airspaceheight.h"
#include "airspace/geopoint.h"

namespace vantari {

// One airspace of an OpenAir file: its texts as the file writes them and its outline, arcs and
// circles already cut into points.
struct Airspace {
  QString name;
  QString airspaceClass;  // AC as written ("D", "R", "CTR", "RESTRICTED" ...)
  QString type;           // AY as written ("TMA", "FIR" ...), may be empty
  AirspaceHeight floor;
  AirspaceHeight ceiling;
  QList<GeoPoint> outline;  // not closed: the last point is not the first repeated
  int line = 0;             // the line of its AC record, from 1
};

// A record of the file that was left out, and why.
struct SkippedAirspace {
  int line = 0;
  QString reason;  // "no floor", "fewer than 3 points" ...
};

}  // namespace vantari
