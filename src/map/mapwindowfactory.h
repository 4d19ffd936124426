#pragma once

// The map module's interface as the main program sees it. The module (libvantari_map) carries
// the browser engine; the main program loads it only when a map is first opened, so this header
// names no browser class.

#include <QString>
#include <functional>

#include "map/maplists.h"

class QWidget;

namespace vantari {

class Dialogs;

// What a map window gets from the main window when it is made.
struct MapWindowSeam {
  // Message boxes ("Error Connecting Google Maps!").
  Dialogs* dialogs = nullptr;
  // The shared point lists, read at every drawing; they outlive every map window.
  const MapPointLists* lists = nullptr;
  MapIcons icons;
  // The text of the main window's distance label `Bat2`, read when the task is drawn.
  std::function<QString()> distanceText;
  // Opens the help file at a topic number.
  std::function<void(int topic)> showHelp;
  // The folder of the Leaflet shipped with the program (empty: found from the program's folder).
  QString leafletFolder;
  // The page call that draws the airspace near the task as the lists hold it now; empty when
  // there is none (no file chosen). Read at every drawing.
  std::function<QString()> airspaceScript;
};

// A map window. It shows itself when made; closing it hides it; it lives until the program
// ends (its owner deletes it).
class MapWindow {
 public:
  virtual ~MapWindow() = default;
  // The top-level window.
  virtual QWidget* widget() = 0;
};

// The factory the module exports under the C name below.
using MapWindowFactoryFunction = MapWindow* (*)(const MapWindowSeam& seam);
// A factory as the main window holds it (the module's, or a test's).
using MapWindowFactory = std::function<MapWindow*(const MapWindowSeam& seam)>;

}  // namespace vantari

// Makes and shows a new map window. Exported by the map module; resolved with QLibrary.
extern "C" vantari::MapWindow* vantariCreateMapWindow(const vantari::MapWindowSeam& seam);

#define VANTARI_MAP_FACTORY_SYMBOL "vantariCreateMapWindow"
