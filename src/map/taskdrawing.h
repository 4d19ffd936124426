#pragma once

#include <QList>
#include <QString>

#include "map/maplists.h"

namespace vantari {

// A marker of the task map: its place, hover title and icon as script string literals, and its
// stacking offset (the finish lies above the task markers, which lie above the turnpoint dots).
struct MapMarker {
  TLoc at;
  QString title;
  QString icon;
  QString offset;
  friend bool operator==(const MapMarker&, const MapMarker&) = default;
};

// What the map window draws for the shared lists: the flight path from the start over the
// turnpoints to the finish, a marker on each of these points, and with `withTurnpoints` a green
// dot on every turnpoint of the file.
struct TaskDrawing {
  TLocArray path;
  QList<MapMarker> markers;
};

TaskDrawing taskDrawing(const MapPointLists& lists, const MapIcons& icons, bool withTurnpoints);

// The heading above the map: the fixed text and the distance that the main window's distance
// label holds from its 16th character on (10 characters).
QString taskHeading(const QString& distanceLabel);

}  // namespace vantari
