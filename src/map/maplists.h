#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vantari {

// A point of the map in decimal degrees, as texts with "." as the decimal separator
// (for example 51.13050 and -4.12083). An empty latitude marks a placeholder that is skipped.
struct TLoc {
  QString lat;
  QString lon;
  bool isPlaceholder() const { return lat.isEmpty(); }
  friend bool operator==(const TLoc&, const TLoc&) = default;
};

// A list of map points.
using TLocArray = QList<TLoc>;
// A list of names, one per point.
using TNameArray = QStringList;

// The point lists that the "OpenStreetMap" command fills and every map window reads. The last
// command's content wins, also for map windows opened earlier.
struct MapPointLists {
  // One entry per item of the pilot's selection; the first (take-off) and the last (landing)
  // are placeholders.
  TLocArray MapTaskPoints;
  // 30 entries: the name of each selection item ("DUMMY" for a "NO POINT" item).
  TNameArray MapTaskNames;
  // One entry per line of the CUP turnpoint section; entry i-1 is turnpoint line i, the last
  // entry is a placeholder.
  TLocArray MapTurnpoints;
  // One entry per line of the CUP turnpoint section; entry i-1 names turnpoint line i.
  TNameArray MapTurnpointNames;
};

// The icon references of the main window: single "file:///" URLs of the files in icons/.
struct MapIcons {
  QString blueSIcon;
  QString blueFIcon;
  QString blueSFIcon;
  // ZeroIcon ... FifteenIcon: the yellow icon numbered n is numbered[n].
  QStringList numbered;
  QString GreenDotIcon;
};

}  // namespace vantari
