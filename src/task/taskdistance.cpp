#include "task/taskdistance.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "cup/cupcoordinate.h"
#include "cup/cupfields.h"

namespace vantari {

namespace {

// A number with a full stop as decimal separator; anything else (also inf and nan) is refused.
bool toNumber(const QString& text, double& value) {
  bool ok = false;
  value = text.toDouble(&ok);
  return ok && std::isfinite(value);
}

QString invalidCoordinate(const QString& field) {
  return QStringLiteral("\"%1\" is not a valid coordinate.").arg(field);
}

}  // namespace

double cupAngle(const QString& field, QChar negativeLetter) {
  const bool negative = field.endsWith(negativeLetter);
  const QString digits = stripNSEW(field);
  double minutes = 0.0;
  double degrees = 0.0;
  if (!toNumber(digits.right(6), minutes) || !toNumber(digits.right(9), degrees))
    throw VantariError(invalidCoordinate(field));
  minutes /= 60.0;
  degrees = std::trunc(degrees / 100.0);
  double sum = degrees + minutes;
  if (negative)
    sum = -sum;
  return sum / 180.0 * kPi;
}

TaskCoord cupLineCoord(const QString& line) {
  // Field 5 may end the line; a line with fewer fields has no coordinates to read. A value out
  // of range (a latitude of 99 degrees, 60 minutes) is refused like one that is no number.
  const QString latitude = presentCupField(line, CupField::Latitude);
  const QString longitude = presentCupField(line, CupField::Longitude);
  TaskCoord coord;
  try {
    if (!isCupLatitude(latitude))
      throw VantariError(invalidCoordinate(latitude));
    if (!isCupLongitude(longitude))
      throw VantariError(invalidCoordinate(longitude));
    coord.lat = cupAngle(latitude, QLatin1Char('S'));
    coord.lon = cupAngle(longitude, QLatin1Char('W'));
  } catch (const VantariError& e) {
    throw VantariError(QStringLiteral("Turnpoint %1 (%2): %3")
                           .arg(cupField(line, CupField::Name),
                                stripQuote(cupField(line, CupField::Code)), e.message()));
  }
  coord.written = true;
  return coord;
}

double legDistanceKm(const TaskCoord& a, const TaskCoord& b) {
  double x = std::sin(a.lat) * std::sin(b.lat) +
             std::cos(a.lat) * std::cos(b.lat) * std::cos(a.lon - b.lon);
  // Held within [-1, 1] on purpose: nearly opposite points then give their true distance (about
  // 20015 km) where the unclamped formula fails and would count the leg as 0.
  x = std::clamp(x, -1.0, 1.0);
  const double d = std::atan2(std::sqrt((1.0 + x) * (1.0 - x)), x) * kEarthRadiusKm;
  return std::isfinite(d) ? d : 0.0;
}

double taskDistanceKm(const std::vector<TaskCoord>& coords, int count) {
  const int last = std::min(count - 1, int(coords.size()) - 1);
  double sum = 0.0;
  const TaskCoord* previous = nullptr;
  for (int i = 2; i <= last; ++i) {
    const TaskCoord& point = coords[size_t(i)];
    if (!point.written)
      continue;
    if (previous)
      sum += legDistanceKm(*previous, point);
    previous = &point;
  }
  return sum;
}

QString taskDistanceText(const std::vector<TaskCoord>& coords, int count) {
  if (count < 2)
    return {};
  return formatFixed(taskDistanceKm(coords, count), 1);
}

QStringList savedTaskFields(const QString& line) {
  return csvFieldsEndedByComma(line);
}

}  // namespace vantari
