/*
 * Provides spherical-earth helpers: haversine distance, initial bearing, the point reached along a
 * bearing, and interpolation along a great circle. arcPoints and greatCircleLine turn arcs and
 * legs into point lists that can be drawn as straight pieces in degrees. greatCircleLine relies on
 * cutLine, which bisects each leg recursively. unwrapLongitudes keeps a sequence of points
 * continuous across the 180° meridian.
 */
#include "airspace/geodesy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantari {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
// The chord of a cut arc is kept below this, a margin under the 50 m promised.
constexpr double kArcChordSagitta = 40.0;
// The halves of a leg are cut until their middle lies this close to the great circle.
constexpr double kLineMidpointTolerance = 10.0;
// Bisection stops at this depth, so a single leg gives at most 2^16 pieces.
constexpr int kMaxLineDepth = 16;

// fmod keeps the sign of its argument, so -90 becomes -90 + 360 = 270.
double wrap360(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360.0 : d;
}

// The distance in metres between two points in a local flat projection around their mean
// latitude: small distances only.
double flatMetres(const GeoPoint& a, const GeoPoint& b) {
  // The cosine of the mean latitude shrinks degrees of longitude to their true width. The error
  // grows with distance, so this is used only to compare two points close together.
  const double k = std::cos((a.lat + b.lat) / 2 * kRad);
  const double dx = (a.lon - b.lon) * kRad * k;
  const double dy = (a.lat - b.lat) * kRad;
  return std::hypot(dx, dy) * kEarthRadiusMetres;
}

// Only b is appended, and the caller supplies the first point. Each leaf adds its right end, so
// the points come out in order from a to b with no repeats.
void cutLine(const GeoPoint& a, const GeoPoint& b, int depth, QList<GeoPoint>& out) {
  const GeoPoint onCircle = greatCirclePoint(a, b, 0.5);
  const GeoPoint straight{(a.lat + b.lat) / 2, (a.lon + b.lon) / 2};
  // When the true middle lies more than 10 m from the middle in plain degrees, the leg is split at
  // the true middle and both halves are cut again.
  if (depth < kMaxLineDepth && flatMetres(onCircle, straight) > kLineMidpointTolerance) {
    cutLine(a, onCircle, depth + 1, out);
    cutLine(onCircle, b, depth + 1, out);
    return;
  }
  out.append(b);
}

}  // namespace

double distanceMetres(const GeoPoint& a, const GeoPoint& b) {
  const double dLat = (b.lat - a.lat) * kRad;
  const double dLon = (b.lon - a.lon) * kRad;
  const double h =
      std::sin(dLat / 2) * std::sin(dLat / 2) +
      std::cos(a.lat * kRad) * std::cos(b.lat * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // min(1, …) keeps asin inside its domain when rounding pushes h just above 1, as it can for
  // antipodal points.
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

double bearingDegrees(const GeoPoint& a, const GeoPoint& b) {
  const double lat1 = a.lat * kRad, lat2 = b.lat * kRad, dLon = (b.lon - a.lon) * kRad;
  const double y = std::sin(dLon) * std::cos(lat2);
  const double x =
      std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  // atan2 returns -180..180 degrees. Wrapping gives, for example, -90 → 270.
  return wrap360(std::atan2(y, x) / kRad);
}

GeoPoint destination(const GeoPoint& from, double bearing, double metres) {
  const double d = metres / kEarthRadiusMetres;
  const double lat1 = from.lat * kRad, lon1 = from.lon * kRad, b = bearing * kRad;
  // The clamp keeps rounding from pushing the asin argument outside [-1, 1].
  const double lat2 = std::asin(std::clamp(
      std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(b), -1.0, 1.0));
  const double lon2 = lon1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(lat1),
                                        std::cos(d) - std::sin(lat1) * std::sin(lat2));
  return {lat2 / kRad, lon2 / kRad};
}

GeoPoint greatCirclePoint(const GeoPoint& a, const GeoPoint& b, double fraction) {
  const double d = distanceMetres(a, b) / kEarthRadiusMetres;
  // For points that coincide, sin(d) would be zero, and it divides the weights below.
  if (d < 1e-12)
    return a;
  const double lat1 = a.lat * kRad, lon1 = a.lon * kRad, lat2 = b.lat * kRad, lon2 = b.lon * kRad;
  const double s = std::sin(d);
  // These are the weights of spherical linear interpolation: fraction 0 gives a and fraction 1
  // gives b.
  const double f1 = std::sin((1 - fraction) * d) / s, f2 = std::sin(fraction * d) / s;
  const double x = f1 * std::cos(lat1) * std::cos(lon1) + f2 * std::cos(lat2) * std::cos(lon2);
  const double y = f1 * std::cos(lat1) * std::sin(lon1) + f2 * std::cos(lat2) * std::sin(lon2);
  const double z = f1 * std::sin(lat1) + f2 * std::sin(lat2);
  GeoPoint p{std::atan2(z, std::hypot(x, y)) / kRad, std::atan2(y, x) / kRad};
  // Keep the longitude on the side of the ends, so a line across 180° stays continuous.
  const double mid = (a.lon + b.lon) / 2;
  while (p.lon - mid > 180)
    p.lon -= 360;
  while (p.lon - mid < -180)
    p.lon += 360;
  return p;
}

QList<GeoPoint> arcPoints(const GeoPoint& centre, double radiusMetres, double from,
                          double sweepDegrees) {
  QList<GeoPoint> points;
  // !(r > 0) also rejects a NaN radius. Bad input gives an empty list.
  if (!(radiusMetres > 0) || !std::isfinite(sweepDegrees) || !std::isfinite(from))
    return points;
  // A chord whose middle lies s inside a circle of radius r spans 2·acos(1 − s/r). For r = 1852 m
  // and s = 40 m that is about 23.9°, so a full circle takes 16 pieces and 17 points. A radius of
  // 40 m or less uses 90° steps.
  const double step = kArcChordSagitta < radiusMetres
                          ? 2 * std::acos(1 - kArcChordSagitta / radiusMetres) / kRad
                          : 90.0;
  // There is always at least one piece, so both ends are included even for a sweep of zero.
  const int n = std::max(1, int(std::ceil(std::abs(sweepDegrees) / step)));
  points.reserve(n + 1);
  // i = 0 and i = n give exactly from and from + sweep, so the ends are not left to rounding.
  for (int i = 0; i <= n; ++i)
    points.append(destination(centre, from + sweepDegrees * i / n, radiusMetres));
  return points;
}

QList<GeoPoint> greatCircleLine(const GeoPoint& a, const GeoPoint& b) {
  QList<GeoPoint> out{a};
  GeoPoint end = b;
  // The end is moved to within 180° of a, so a leg from 179° to -179° is cut toward 181° and takes
  // the short way across the meridian.
  while (end.lon - a.lon > 180)
    end.lon -= 360;
  while (end.lon - a.lon < -180)
    end.lon += 360;
  cutLine(a, end, 0, out);
  return out;
}

void unwrapLongitudes(QList<GeoPoint>& points) {
  for (qsizetype i = 1; i < points.size(); ++i) {
    const double previous = points[i - 1].lon;
    double& lon = points[i].lon;
    // remainder gives a difference in [-180, 180]. After 179°, a point at -179° gives
    // remainder(-358, 360) = 2, which places it at 181°.
    lon = previous + std::remainder(lon - previous, 360.0);
  }
}

}  // namespace vantari
