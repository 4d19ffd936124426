/*
 * Builds one GEOS polygon per airspace from its outline, mending invalid ones, prepares it and
 * files it in an STRtree under the airspace's index. Each query first gets candidates whose
 * bounding box meets the query's box, sorted into file order, then tests them exactly against the
 * prepared polygon. crossings also intersects the line with the polygon and turns each line piece
 * into distances from the line's first point. Every geometry here belongs to the one context that
 * Geos creates and finishes.
 */
#include "airspace/airspaceindex.h"

#include <geos_c.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "airspace/geodesy.h"

namespace vantari {

namespace {

// A geometry owned by a context.
struct GeometryDeleter {
  // The context the geometry was made in; it must still be alive when the deleter runs.
  GEOSContextHandle_t context;
  void operator()(GEOSGeometry* g) const {
    if (g)
      GEOSGeom_destroy_r(context, g);
  }
};
using Geometry = std::unique_ptr<GEOSGeometry, GeometryDeleter>;

// x is longitude, y latitude; the reserve leaves room for the repeated first point.
GEOSCoordSequence* sequence(GEOSContextHandle_t c, const QList<GeoPoint>& points, bool closed) {
  std::vector<double> xy;
  xy.reserve(2 * (points.size() + 1));
  for (const GeoPoint& p : points) {
    xy.push_back(p.lon);
    xy.push_back(p.lat);
  }
  // A linear ring must end on its first point, so a closed sequence repeats it.
  if (closed && !points.isEmpty()) {
    xy.push_back(points.first().lon);
    xy.push_back(points.first().lat);
  }
  return GEOSCoordSeq_copyFromBuffer_r(c, xy.data(), static_cast<unsigned>(xy.size() / 2), 0, 0);
}

// The polygons of a geometry, dropping the lines and points a mended outline may also hold;
// nothing when there are none.
GEOSGeometry* polygonalPart(GEOSContextHandle_t c, GEOSGeometry* g) {
  // An already polygonal geometry passes through unchanged. Otherwise the parts are cloned and `g`
  // is destroyed, so the caller gives up `g` either way.
  const int type = GEOSGeomTypeId_r(c, g);
  if (type == GEOS_POLYGON || type == GEOS_MULTIPOLYGON)
    return g;
  std::vector<GEOSGeometry*> polygons;
  for (int i = 0, n = GEOSGetNumGeometries_r(c, g); i < n; ++i) {
    const GEOSGeometry* part = GEOSGetGeometryN_r(c, g, i);
    const int t = GEOSGeomTypeId_r(c, part);
    if (t == GEOS_POLYGON) {
      polygons.push_back(GEOSGeom_clone_r(c, part));
    } else if (t == GEOS_MULTIPOLYGON) {
      for (int k = 0, m = GEOSGetNumGeometries_r(c, part); k < m; ++k)
        polygons.push_back(GEOSGeom_clone_r(c, GEOSGetGeometryN_r(c, part, k)));
    }
  }
  GEOSGeom_destroy_r(c, g);
  // A mended outline of only lines or points, such as a sliver, gives nothing.
  if (polygons.empty())
    return nullptr;
  // One multipolygon: the overlay takes no collection of mixed parts.
  return GEOSGeom_createCollection_r(c, GEOS_MULTIPOLYGON, polygons.data(),
                                     static_cast<unsigned>(polygons.size()));
}

// The valid polygon of an outline, or nothing.
GEOSGeometry* polygonOf(GEOSContextHandle_t c, const QList<GeoPoint>& outline) {
  // Fewer than three points can make no ring.
  if (outline.size() < 3)
    return nullptr;
  GEOSCoordSequence* seq = sequence(c, outline, true);
  if (!seq)
    return nullptr;
  GEOSGeometry* ring = GEOSGeom_createLinearRing_r(c, seq);
  if (!ring)
    return nullptr;
  GEOSGeometry* polygon = GEOSGeom_createPolygon_r(c, ring, nullptr, 0);
  if (!polygon)
    return nullptr;
  // A valid polygon is returned as built; an invalid one is replaced by its mended, polygon-only
  // form.
  if (GEOSisValid_r(c, polygon) == 1)
    return polygon;
  GEOSGeometry* mended = GEOSMakeValid_r(c, polygon);
  GEOSGeom_destroy_r(c, polygon);
  if (!mended)
    return nullptr;
  return polygonalPart(c, mended);
}

// Tree query callback: the item is the airspace index stored as a pointer at insert, turned back
// into an int.
void collect(void* item, void* userdata) {
  static_cast<std::vector<int>*>(userdata)->push_back(
      static_cast<int>(reinterpret_cast<std::intptr_t>(item)));
}

}  // namespace

struct AirspaceIndex::Geos {
  // Created with the object, and finished only after the tree, prepared geometries and polygons
  // are destroyed, in that order.
  GEOSContextHandle_t context = GEOS_init_r();
  std::vector<GEOSGeometry*> polygons;  // one per airspace, null when left out
  // Parallel to polygons; each prepared geometry refers to its polygon, so it is destroyed first.
  std::vector<const GEOSPreparedGeometry*> prepared;
  GEOSSTRtree* tree = nullptr;

  ~Geos() {
    if (tree)
      GEOSSTRtree_destroy_r(context, tree);
    for (const GEOSPreparedGeometry* p : prepared)
      if (p)
        GEOSPreparedGeom_destroy_r(context, p);
    for (GEOSGeometry* g : polygons)
      if (g)
        GEOSGeom_destroy_r(context, g);
    GEOS_finish_r(context);
  }

  // Indices of the airspaces whose box meets that of `g`, in the order of the file.
  std::vector<int> candidates(const GEOSGeometry* g) const {
    std::vector<int> found;
    // The tree reports hits in its own order; sorting gives file order.
    GEOSSTRtree_query_r(context, tree, g, collect, &found);
    std::sort(found.begin(), found.end());
    return found;
  }
};

AirspaceIndex::AirspaceIndex(QList<Airspace> airspaces)
    : airspaces_(std::move(airspaces)), geos_(std::make_unique<Geos>()) {
  GEOSContextHandle_t c = geos_->context;
  geos_->tree = GEOSSTRtree_create_r(c, 10);
  geos_->polygons.reserve(airspaces_.size());
  geos_->prepared.reserve(airspaces_.size());
  for (qsizetype i = 0; i < airspaces_.size(); ++i) {
    GEOSGeometry* polygon = polygonOf(c, airspaces_[i].outline);
    geos_->polygons.push_back(polygon);
    geos_->prepared.push_back(polygon ? GEOSPrepare_r(c, polygon) : nullptr);
    // Only airspaces with both a polygon and a prepared form enter the tree. Candidates therefore
    // never return an index whose prepared entry is null, which crossings and containing rely on.
    if (polygon && geos_->prepared.back())
      GEOSSTRtree_insert_r(c, geos_->tree, polygon, reinterpret_cast<void*>(std::intptr_t(i)));
  }
}

AirspaceIndex::~AirspaceIndex() = default;

QList<AirspaceIndex::Crossing> AirspaceIndex::crossings(
    const QList<GeoPoint>& line, const std::function<bool(const Airspace&)>& wanted) const {
  QList<Crossing> result;
  // A single point or empty list is no line.
  if (line.size() < 2)
    return result;
  GEOSContextHandle_t c = geos_->context;
  GEOSCoordSequence* seq = sequence(c, line, false);
  const Geometry geometry(seq ? GEOSGeom_createLineString_r(c, seq) : nullptr, {c});
  if (!geometry)
    return result;
  for (int i : geos_->candidates(geometry.get())) {
    // The cheap filter runs first, then the exact test on the prepared polygon.
    if (!wanted(airspaces_[i]) ||
        GEOSPreparedIntersects_r(c, geos_->prepared[i], geometry.get()) != 1)
      continue;
    // The intersection may be one line, several lines or a mix with points; a single line counts
    // as one part.
    const Geometry inside(GEOSIntersection_r(c, geos_->polygons[i], geometry.get()), {c});
    if (!inside)
      continue;
    QList<LineStretch> stretches;
    for (int k = 0, n = GEOSGetNumGeometries_r(c, inside.get()); k < n; ++k) {
      const GEOSGeometry* part = GEOSGetGeometryN_r(c, inside.get(), k);
      if (GEOSGeomTypeId_r(c, part) != GEOS_LINESTRING)
        continue;  // a touch in one point enters nothing
      const GEOSCoordSequence* s = GEOSGeom_getCoordSeq_r(c, part);
      unsigned size = 0;
      if (!s || !GEOSCoordSeq_getSize_r(c, s, &size) || size < 2)
        continue;
      double x0, y0, x1, y1;
      GEOSCoordSeq_getXY_r(c, s, 0, &x0, &y0);
      GEOSCoordSeq_getXY_r(c, s, size - 1, &x1, &y1);
      // GeoPoint takes latitude first, hence {y, x}. min and max keep from ≤ to even for a piece
      // stored end first.
      double a = distanceMetres(line.first(), {y0, x0});
      double b = distanceMetres(line.first(), {y1, x1});
      stretches.append({std::min(a, b), std::max(a, b)});
    }
    if (stretches.isEmpty())
      continue;
    std::sort(stretches.begin(), stretches.end(), [](const LineStretch& x, const LineStretch& y) {
      return x.fromMetres < y.fromMetres;
    });
    // Pieces that meet (at a point where the line was cut) are one stretch.
    QList<LineStretch> merged{stretches.first()};
    for (qsizetype k = 1; k < stretches.size(); ++k) {
      // Within 1 m counts as touching: 1000–5000 and 5000.4–9000 become 1000–9000, while a gap of
      // more than 1 m keeps two stretches.
      if (stretches[k].fromMetres <= merged.last().toMetres + 1.0)
        merged.last().toMetres = std::max(merged.last().toMetres, stretches[k].toMetres);
      else
        merged.append(stretches[k]);
    }
    // merged always holds at least one stretch.
    result.append({i, merged});
  }
  return result;
}

QList<int> AirspaceIndex::containing(const GeoPoint& point,
                                     const std::function<bool(const Airspace&)>& wanted) const {
  QList<int> result;
  GEOSContextHandle_t c = geos_->context;
  const Geometry p(GEOSGeom_createPointFromXY_r(c, point.lon, point.lat), {c});
  if (!p)
    return result;
  for (int i : geos_->candidates(p.get()))
    if (wanted(airspaces_[i]) && GEOSPreparedIntersects_r(c, geos_->prepared[i], p.get()) == 1)
      result.append(i);
  return result;
}

// A box test only: no exact check and no filter, so an airspace whose box meets the query box is
// returned even if its outline lies outside.
QList<int> AirspaceIndex::inBox(const GeoPoint& southWest, const GeoPoint& northEast) const {
  GEOSContextHandle_t c = geos_->context;
  const Geometry box(
      GEOSGeom_createRectangle_r(c, southWest.lon, southWest.lat, northEast.lon, northEast.lat),
      {c});
  QList<int> result;
  if (box)
    for (int i : geos_->candidates(box.get()))
      result.append(i);
  return result;
}

}  // namespace vantari
