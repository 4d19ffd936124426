#pragma once

#include <QString>
#include <QStringList>
#include <cstdlib>
#include <functional>

#include "map/mapwindowfactory.h"

namespace vantari {

class Dialogs;
class DriveSystem;
class ShellPlatform;

// What the entry point hands to the windows besides the program state: every seam to the
// system (dialogs, drives, desktop) and the facts of this run. Tests fill it with a scripted
// dialog seam, fake drives, a fake desktop and temporary folders.
struct AppServices {
  Dialogs* dialogs = nullptr;
  // The drives with their letters, the medium test and the drive notifications.
  DriveSystem* drives = nullptr;
  // Command-line arguments, without the program name.
  QStringList arguments;
  // The program's folder (icons/ and the help file sit there), with a trailing slash.
  QString programDir;
  // The data folder: initial folder of the file dialogs.
  QString dataDir;
  // Ends the process at once with an exit code (the command-line reset); tests record the code.
  std::function<void(int)> terminate = [](int code) { std::exit(code); };
  // The desktop as the shell sees it (screen, theme, help viewer); main() gives the real one.
  // Without one the run is as on a light desktop whose screen needs no scaling, without help.
  ShellPlatform* shell = nullptr;
  // Whether the computer is connected to the internet; empty: the system's routing tables.
  std::function<bool()> internetConnected;
  // Makes a map window; empty: the factory of the map module, loaded on first use.
  MapWindowFactory createMapWindow;
};

// The default data folder: ~/Documents/Vantari/Data.
QString defaultDataDir();

}  // namespace vantari
