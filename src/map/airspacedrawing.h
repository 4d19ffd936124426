#pragma once

#include <QList>
#include <QString>

#include "airspace/airspacealong.h"
#include "map/maplists.h"

namespace vantari {

// An airspace as the map draws it: outline, class colour and the texts of its popup.
struct MapAirspace {
  QList<GeoPoint> outline;
  QString colour;  // "#rrggbb"
  QString name;
  QString classText;
  QString floor;
  QString ceiling;
  bool crossed = false;  // the task enters it: drawn to stand out
};

// The colour of an airspace kind (airspacekind.h) on the map.
QString airspaceColour(const QString& kind);

// The airspaces of the kinds that count that lie near the task (within about 50 km of the
// box around its points), in the order of the file; those a leg of the task enters (floor below
// the highest planned altitude) marked as crossed.
QList<MapAirspace> mapAirspaces(const AirspaceIndex& index, const AirspaceFilter& filter,
                                const QList<RoutePoint>& route);

// The route of the map's task: its drawn points (start to finish) in order.
QList<RoutePoint> mapRoute(const MapPointLists& lists);

// The page call that draws them: "ExtAirspaceShow(JSON.parse('...'))", every text a JSON
// string inside a single-quoted script string, so that no name can break out.
QString airspaceShowCall(const QList<MapAirspace>& airspaces);

}  // namespace vantari
