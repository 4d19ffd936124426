#pragma once

#include <QString>

#include "map/mapwindowfactory.h"

namespace vantari {

// The file name of the map module.
QString mapModuleFileName();

// The OpenGL context the browser engine shares its graphics through. The program does not ask
// for it at start (Qt::AA_ShareOpenGLContexts), which would load the OpenGL driver before the
// first window; it is made here, just before the map module brings the engine. Without one the
// engine crashes when its first page is made. Does nothing when a context exists already.
void provideBrowserShareContext();

// Loads the map module, looked for in the program's folder and then in ../lib/vantari/ beside
// it, and returns its window factory. Without one, `error` says why. The module stays loaded
// for the rest of the run; loading it again is cheap.
MapWindowFactoryFunction loadMapWindowFactory(const QString& programDir, QString* error);

// The folder that holds the map icons' folder "icons/": the program's folder, or, when the
// program is installed and has none beside it, ../share/vantari/ beside it. With a trailing
// slash.
QString mapIconBaseFolder(const QString& programDir);

// The folder of the Leaflet shipped with the program (leaflet.js, leaflet.css, images/): leaflet/
// in the program's folder, or in ../share/vantari/ beside it as for the icons. No trailing slash.
QString mapLeafletFolder(const QString& programDir);

}  // namespace vantari
