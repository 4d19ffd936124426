#pragma once

#include <QList>

#include "airspace/geopoint.h"

namespace vantari {

// Distances and bearings on a sphere of 6371 km, as the task distance uses.
inline constexpr double kEarthRadiusMetres = 6371000.0;
inline constexpr double kNauticalMileMetres = 1852.0;

// The furthest a chord of a cut arc, or a piece of a cut leg, strays from the true line.
inline constexpr double kArcToleranceMetres = 50.0;

double distanceMetres(const GeoPoint& a, const GeoPoint& b);
// Initial great-circle bearing from a to b, degrees 0..360 clockwise from north.
double bearingDegrees(const GeoPoint& a, const GeoPoint& b);
// The point `metres` from `from` along the great circle of initial bearing `bearing`.
GeoPoint destination(const GeoPoint& from, double bearing, double metres);
// The point at `fraction` (0..1) of the great circle from a to b.
GeoPoint greatCirclePoint(const GeoPoint& a, const GeoPoint& b, double fraction);

// The points of an arc of `radiusMetres` around `centre` from bearing `from` turning
// `sweepDegrees` (positive clockwise, negative counter-clockwise), both ends included, spaced so
// that no chord strays more than 40 m (within kArcToleranceMetres) from the arc.
QList<GeoPoint> arcPoints(const GeoPoint& centre, double radiusMetres, double from,
                          double sweepDegrees);

// The great circle from a to b as points close enough that the straight lines between them in
// degrees of longitude and latitude stay within kArcToleranceMetres of it.
QList<GeoPoint> greatCircleLine(const GeoPoint& a, const GeoPoint& b);

// Longitudes shifted by whole turns so that neighbours differ by at most 180°: an outline or
// line across the 180° meridian stays in one piece.
void unwrapLongitudes(QList<GeoPoint>& points);

}  // namespace vantari
