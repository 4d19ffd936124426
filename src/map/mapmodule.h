#pragma once

#include <QString>

#include "map/mapwindowfactory.h"

namespace vantari {

// The file name of the map module.
QString mapModuleFileName();

// Loads the map module, looked for in the program's folder and then in ../lib/vantari/ beside
// it, and returns its window factory. Without one, `error` says why. The module stays loaded
// for the rest of the run; loading it again is cheap.
MapWindowFactoryFunction loadMapWindowFactory(const QString& programDir, QString* error);

// The folder that holds the map icons' folder "icons/": the program's folder, or, when the
// program is installed and has none beside it, ../share/vantari/ beside it. With a trailing
// slash.
QString mapIconBaseFolder(const QString& programDir);

}  // namespace vantari
