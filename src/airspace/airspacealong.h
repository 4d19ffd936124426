#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "airspace/airspaceindex.h"

namespace vantari {

// Which airspace counts: the kinds ticked (airspacekind.h) and the highest planned altitude.
struct AirspaceFilter {
  QStringList kinds;
  double highestMetres = 3000.0;  // above mean sea level

  bool counts(const Airspace& airspace) const;
};

// A point of the route the task flies: its label on the sheet ("Start Alpha") and where it is.
struct RoutePoint {
  QString label;
  GeoPoint at;
};

// A stretch of a leg inside an airspace, in km from the leg's start.
struct KmStretch {
  double fromKm = 0.0;
  double toKm = 0.0;
};

// An airspace a leg enters, with the stretches inside it.
struct LegAirspace {
  int airspace = 0;  // index into AirspaceIndex::airspaces()
  QList<KmStretch> stretches;
};

struct LegAlong {
  int from = 0;  // indices into the route
  int to = 0;
  QList<LegAirspace> airspaces;  // in the order the leg enters them
};

struct PointInside {
  int point = 0;         // index into the route
  QList<int> airspaces;  // indices into AirspaceIndex::airspaces()
};

struct AirspaceAlongTask {
  QList<LegAlong> legs;             // every leg of the route, in order
  QList<PointInside> pointsInside;  // only the points inside an airspace that counts

  bool empty() const;
};

// The counting airspaces every leg of `route` enters (each leg a great-circle line) and the
// route points that lie inside one. A leg of two identical points enters nothing.
AirspaceAlongTask airspaceAlongTask(const AirspaceIndex& index, const QList<RoutePoint>& route,
                                    const AirspaceFilter& filter);

}  // namespace vantari
