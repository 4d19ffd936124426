#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vantari {

// A point of a task as other instruments take it: decimal degrees and metres.
struct ExchangePoint {
  QString name;                 // as the turnpoint file has it, quotes removed
  QString description;          // may be empty
  double lat = 0.0;             // degrees, north positive
  double lon = 0.0;             // degrees, east positive
  std::optional<int> altitude;  // metres above mean sea level; nothing when unknown
  int radius = 0;               // cylinder radius, or half a line's length, in metres

  bool operator==(const ExchangePoint&) const = default;
};

// The heights other instruments take: the readers refuse others, the writers leave them out.
inline constexpr int kMinAltitude = -1000;
inline constexpr int kMaxAltitude = 9000;

// The point's height when it is known and within kMinAltitude..kMaxAltitude; else nothing.
inline std::optional<int> writableAltitude(const ExchangePoint& point) {
  if (point.altitude && *point.altitude >= kMinAltitude && *point.altitude <= kMaxAltitude)
    return point.altitude;
  return std::nullopt;
}

// A task as other instruments take it: an optional take-off, then the flown course from the
// start (first) over the turnpoints to the finish (last), then an optional landing (only a CUP
// task line names one; the other formats have none).
struct ExchangeTask {
  std::optional<ExchangePoint> takeoff;
  QList<ExchangePoint> course;
  std::optional<ExchangePoint> landing;

  bool operator==(const ExchangeTask&) const = default;
};

}  // namespace vantari
