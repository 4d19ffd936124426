#pragma once

#include <QList>
#include <functional>
#include <memory>

#include "airspace/airspace.h"

namespace vantari {

// Where a line crosses an airspace: stretches in metres from the line's first point.
struct LineStretch {
  double fromMetres = 0.0;
  double toMetres = 0.0;
};

// The airspaces of a file as polygons of the geometry library (GEOS, reentrant C API, one
// context of its own), with an STRtree over their bounding boxes. Longitude is x, latitude y, in
// degrees. A self-crossing outline is mended into valid polygons; one the library cannot make
// anything of is left out of the index (never a crash). Not copyable; safe to use from one
// thread at a time.
class AirspaceIndex {
 public:
  explicit AirspaceIndex(QList<Airspace> airspaces);
  ~AirspaceIndex();
  AirspaceIndex(const AirspaceIndex&) = delete;
  AirspaceIndex& operator=(const AirspaceIndex&) = delete;

  const QList<Airspace>& airspaces() const { return airspaces_; }

  // The airspaces whose bounding box meets that of `line` and for which `wanted` holds, each
  // with the stretches of `line` inside it, in the order of the file. `line` is a polyline in
  // degrees (see greatCircleLine); distances are measured on the sphere from its first point.
  struct Crossing {
    int airspace = 0;
    QList<LineStretch> stretches;
  };
  QList<Crossing> crossings(const QList<GeoPoint>& line,
                            const std::function<bool(const Airspace&)>& wanted) const;

  // The airspaces holding `point` (inside or on the border) for which `wanted` holds.
  QList<int> containing(const GeoPoint& point,
                        const std::function<bool(const Airspace&)>& wanted) const;

  // The airspaces whose bounding box meets the box between the two corners.
  QList<int> inBox(const GeoPoint& southWest, const GeoPoint& northEast) const;

 private:
  struct Geos;
  QList<Airspace> airspaces_;
  std::unique_ptr<Geos> geos_;
};

}  // namespace vantari
