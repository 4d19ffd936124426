/*
 * Builds the named points that a task's airspace check follows. These are the take-off, each
 * course point labelled Start, TP n or Finish, and the landing turnpoint read from its CUP line.
 * Course and take-off points are used as they are. The landing's coordinates from cupLineCoord are
 * multiplied by 180/π to match them.
 */
#include "sheet/airspaceroute.h"

#include <numbers>

#include "core/error.h"
#include "task/taskdistance.h"

namespace vantari {

namespace {

RoutePoint routePoint(const QString& role, const ExchangePoint& p) {
  return {role + QLatin1Char(' ') + p.name, {p.lat, p.lon}};
}

}  // namespace

QList<RoutePoint> airspaceRoute(const SelectionTask& task, const QStringList& cupLines) {
  QList<RoutePoint> route;
  if (task.takeoff)
    route.append(routePoint(QStringLiteral("Take-off"), task.takeoff->point));
  for (qsizetype i = 0; i < task.course.size(); ++i) {
    // With three course points the roles are Start, TP 1 and Finish; two points give Start and
    // Finish, and a single point is only Start.
    const QString role = i == 0                        ? QStringLiteral("Start")
                         : i == task.course.size() - 1 ? QStringLiteral("Finish")
                                                       : QStringLiteral("TP %1").arg(i);
    route.append(routePoint(role, task.course[i].point));
  }
  // The landing: the last entry, when it names a turnpoint with coordinates.
  const qsizetype landing = task.entryLines.isEmpty() ? -1 : task.entryLines.last();
  // Index 0, the first CUP line, is never taken as a landing. An index past the last CUP line also
  // gives no landing point.
  if (landing >= 1 && landing < cupLines.size()) {
    try {
      const TaskCoord c = cupLineCoord(cupLines[landing]);
      // Field 1 of the CUP line is the name; its quotes are stripped and it is trimmed before use.
      const QString name = rawCupField(cupLines[landing], 1).remove(QLatin1Char('"'));
      constexpr double kDegrees = 180.0 / std::numbers::pi;
      route.append(
          {QStringLiteral("Landing ") + name.trimmed(), {c.lat * kDegrees, c.lon * kDegrees}});
    } catch (const VantariError&) {
      // A landing without readable coordinates is no point of the route.
    }
  }
  return route;
}

}  // namespace vantari
