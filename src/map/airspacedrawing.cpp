/*
 * Prepares airspaces for the map page: takes the task's route points, picks the indexed airspaces
 * of allowed kinds inside a margin box around them, marks those the task crosses, and serialises
 * them into one script call with colours and popup texts.
 */
#include "map/airspacedrawing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

#include "airspace/airspacekind.h"
#include "map/scriptcalls.h"

namespace vantari {

namespace {

// The margin around the task's box, in degrees of latitude (about 50 km).
constexpr double kMarginDegrees = 0.45;

}  // namespace

QString airspaceColour(const QString& kind) {
  if (kind == QLatin1String("A") || kind == QLatin1String("B") || kind == QLatin1String("C") ||
      kind == QLatin1String("CTR"))
    return QStringLiteral("#d01c1c");  // controlled: red
  if (kind == QLatin1String("D"))
    return QStringLiteral("#1c4fd0");
  if (kind == QLatin1String("E") || kind == QLatin1String("F") || kind == QLatin1String("G"))
    return QStringLiteral("#2e8b57");
  if (kind == QLatin1String("R") || kind == QLatin1String("P") || kind == QLatin1String("GP"))
    return QStringLiteral("#b000b0");  // restricted and prohibited: purple
  if (kind == QLatin1String("Q"))
    return QStringLiteral("#e07000");  // danger: orange
  if (kind == QLatin1String("TMZ") || kind == QLatin1String("RMZ"))
    return QStringLiteral("#607080");
  if (kind == QLatin1String("W"))
    return QStringLiteral("#0090a0");
  // Any kind not listed, including an empty one, is grey.
  return QStringLiteral("#808080");
}

QList<RoutePoint> mapRoute(const MapPointLists& lists) {
  QList<RoutePoint> route;
  for (qsizetype i = 0; i < lists.MapTaskPoints.size(); ++i) {
    const TLoc& p = lists.MapTaskPoints[i];
    bool okLat = false, okLon = false;
    const double lat = p.lat.toDouble(&okLat), lon = p.lon.toDouble(&okLon);
    // Placeholder points and points whose latitude or longitude does not parse are left out.
    if (p.isPlaceholder() || !okLat || !okLon)
      continue;
    // Names come from MapTaskNames at the same index; value() gives an empty name when that list
    // is shorter.
    route.append({lists.MapTaskNames.value(int(i)), {lat, lon}});
  }
  return route;
}

QList<MapAirspace> mapAirspaces(const AirspaceIndex& index, const AirspaceFilter& filter,
                                const QList<RoutePoint>& route) {
  QList<MapAirspace> result;
  // Without route points there is no box, so nothing is drawn.
  if (route.isEmpty())
    return result;
  GeoPoint sw = route.first().at, ne = sw;
  for (const RoutePoint& p : route) {
    sw = {std::min(sw.lat, p.at.lat), std::min(sw.lon, p.at.lon)};
    ne = {std::max(ne.lat, p.at.lat), std::max(ne.lon, p.at.lon)};
  }
  // East-west degrees shrink with latitude, so the margin is divided by the cosine of the box's
  // middle latitude; for example, at 60° the cosine is 0.5 and the margin is 0.9°. The 0.1 floor
  // caps it at 4.5° near the poles.
  const double lonMargin =
      kMarginDegrees / std::max(0.1, std::cos((sw.lat + ne.lat) / 2 * 3.141592653589793 / 180));
  // Indexes of the airspaces entered by any leg, used below to set crossed.
  QSet<int> crossed;
  for (const LegAlong& leg : airspaceAlongTask(index, route, filter).legs)
    for (const LegAirspace& a : leg.airspaces)
      crossed.insert(a.airspace);
  QList<int> near = index.inBox({sw.lat - kMarginDegrees, sw.lon - lonMargin},
                                {ne.lat + kMarginDegrees, ne.lon + lonMargin});
  // Sorted so the result follows index order, however inBox orders its hits.
  std::sort(near.begin(), near.end());
  for (int i : near) {
    const Airspace& a = index.airspaces()[i];
    const QString kind = airspaceKind(a);
    if (!filter.kinds.contains(kind))
      continue;
    result.append({a.outline, airspaceColour(kind), a.name, airspaceClassText(a), a.floor.text,
                   a.ceiling.text, crossed.contains(i)});
  }
  return result;
}

QString airspaceShowCall(const QList<MapAirspace>& airspaces) {
  QJsonArray list;
  for (const MapAirspace& a : airspaces) {
    QJsonArray points;
    for (const GeoPoint& p : a.outline)
      points.append(QJsonArray{std::round(p.lat * 1e5) / 1e5, std::round(p.lon * 1e5) / 1e5});
    list.append(QJsonObject{{"p", points},
                            {"c", a.colour},
                            {"n", a.name},
                            {"k", a.classText},
                            {"f", a.floor},
                            {"h", a.ceiling},
                            {"x", a.crossed}});
  }
  const QString json = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
  return QStringLiteral("ExtAirspaceShow(JSON.parse(%1))").arg(SingleQuoted(json));
}

}  // namespace vantari
