#pragma once

namespace vantari {

// A point on the earth in decimal degrees, north and east positive.
struct GeoPoint {
  double lat = 0.0;
  double lon = 0.0;
  bool operator==(const GeoPoint&) const = default;
};

}  // namespace vantari
