/*
 * Finds which airspaces count along a planned route, and where. Each pair of neighbouring route
 * points is a leg, drawn as a great-circle polyline and passed to AirspaceIndex::crossings with
 * the filter as its test. Each route point is passed to containing. Stretches come back in metres
 * and are turned into km here.
 */
#include "airspace/airspacealong.h"

#include <algorithm>

#include "airspace/airspacekind.h"
#include "airspace/geodesy.h"

namespace vantari {

bool AirspaceFilter::counts(const Airspace& airspace) const {
  return kinds.contains(airspaceKind(airspace)) && floorCountsBelow(airspace.floor, highestMetres);
}

// True only when no route point lies inside and no leg enters anything; legs with empty lists do
// not count.
bool AirspaceAlongTask::empty() const {
  if (!pointsInside.isEmpty())
    return false;
  for (const LegAlong& leg : legs)
    if (!leg.airspaces.isEmpty())
      return false;
  return true;
}

AirspaceAlongTask airspaceAlongTask(const AirspaceIndex& index, const QList<RoutePoint>& route,
                                    const AirspaceFilter& filter) {
  AirspaceAlongTask along;
  const auto wanted = [&filter](const Airspace& a) { return filter.counts(a); };
  // A route of 0 or 1 points gives no legs; 3 points give 2 legs, 0→1 and 1→2.
  for (qsizetype i = 0; i + 1 < route.size(); ++i) {
    LegAlong leg{int(i), int(i + 1), {}};
    if (!(route[i].at == route[i + 1].at)) {
      const QList<GeoPoint> line = greatCircleLine(route[i].at, route[i + 1].at);
      for (const AirspaceIndex::Crossing& c : index.crossings(line, wanted)) {
        LegAirspace entry{c.airspace, {}};
        for (const LineStretch& s : c.stretches)
          entry.stretches.append({s.fromMetres / 1000, s.toMetres / 1000});
        leg.airspaces.append(entry);
      }
      // In the order the leg enters them.
      std::stable_sort(leg.airspaces.begin(), leg.airspaces.end(),
                       [](const LegAirspace& x, const LegAirspace& y) {
                         // crossings never returns an airspace without a stretch, so first()
                         // exists; ties keep the file order crossings gives.
                         return x.stretches.first().fromKm < y.stretches.first().fromKm;
                       });
    }
    // Appended even when empty, so legs stays one per route pair.
    along.legs.append(leg);
  }
  for (qsizetype i = 0; i < route.size(); ++i) {
    const QList<int> inside = index.containing(route[i].at, wanted);
    if (!inside.isEmpty())
      along.pointsInside.append({int(i), inside});
  }
  return along;
}

}  // namespace vantari
