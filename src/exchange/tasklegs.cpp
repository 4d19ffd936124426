/*
 * Derives each leg's distance and initial course from a course in radians. It also tells whether a
 * four-point course is a closed triangle and whether its three legs meet the FAI shares, and gives
 * a line of text for that verdict.
 */
#include "exchange/tasklegs.h"

#include <algorithm>
#include <cmath>

#include "cup/cupfields.h"
#include "task/taskdistance.h"

namespace vantari {

QList<TaskLeg> courseLegs(const QList<TaskCoord>& course) {
  QList<TaskLeg> legs;
  // n points give n - 1 legs; fewer than two points give none.
  for (qsizetype i = 1; i < course.size(); ++i)
    legs.append({legDistanceKm(course.at(i - 1), course.at(i)),
                 trueCourseDegrees(course.at(i - 1), course.at(i))});
  return legs;
}

int trueCourseDegrees(const TaskCoord& a, const TaskCoord& b) {
  const double dLon = b.lon - a.lon;
  const double y = std::sin(dLon) * std::cos(b.lat);
  const double x =
      std::cos(a.lat) * std::sin(b.lat) - std::sin(a.lat) * std::cos(b.lat) * std::cos(dLon);
  // Both parts vanish for identical points, where atan2 would give no meaningful course.
  if (std::abs(x) < 1e-15 && std::abs(y) < 1e-15)
    return 0;
  double degrees = std::atan2(y, x) * 180.0 / kPi;
  int whole = int(std::lround(degrees));
  // atan2 gives -180..180 degrees: -90.4 rounds to -90 and becomes 270.
  whole %= 360;
  if (whole < 0)
    whole += 360;
  return whole;
}

bool isClosedTriangle(const QList<ExchangePoint>& course) {
  if (course.size() != 4)
    return false;
  const ExchangePoint& s = course.first();
  const ExchangePoint& f = course.last();
  // Exact comparison: start and finish must be the same turnpoint, not merely close to each other.
  return s.name == f.name && s.lat == f.lat && s.lon == f.lon;
}

std::optional<FaiVerdict> faiTriangle(const QList<double>& legsKm) {
  if (legsKm.size() != 3)
    return std::nullopt;
  const double total = legsKm.at(0) + legsKm.at(1) + legsKm.at(2);
  // Also refuses a NaN total, since the comparison is then false.
  if (!(total > 0.0))
    return std::nullopt;
  const double shortest = *std::min_element(legsKm.begin(), legsKm.end());
  const double longest = *std::max_element(legsKm.begin(), legsKm.end());
  FaiVerdict v;
  v.shortestPercent = shortest * 100.0 / total;
  // Compared as leg × 100 against share × total, so that a leg of exactly the share passes.
  if (total < 750.0) {
    // Legs of 35, 40 and 45 km: 3500 >= 28 × 120 = 3360, so this is an FAI triangle with a
    // shortest leg of 29.2 %.
    v.fai = shortest * 100.0 >= 28.0 * total;
  } else {
    v.longestPercent = longest * 100.0 / total;
    v.fai = shortest * 100.0 >= 25.0 * total && longest * 100.0 <= 45.0 * total;
  }
  return v;
}

QString faiLine(const FaiVerdict& verdict) {
  QString text =
      verdict.fai ? QStringLiteral("FAI triangle") : QStringLiteral("not an FAI triangle");
  text += QStringLiteral(": shortest leg %1 %").arg(formatFixed(verdict.shortestPercent, 1));
  if (verdict.longestPercent)
    text += QStringLiteral(", longest leg %1 %").arg(formatFixed(*verdict.longestPercent, 1));
  return text;
}

}  // namespace vantari
