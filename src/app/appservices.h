#pragma once

#include <QString>
#include <QStringList>

namespace vantari {

class Dialogs;

// What the entry point hands to the windows besides the program state: the dialog seam and the
// facts of this run. Tests fill it with a scripted dialog seam and temporary folders.
struct AppServices {
  Dialogs* dialogs = nullptr;
  // Command-line arguments, without the program name.
  QStringList arguments;
  // The program's folder (icons/ and the help file sit there), with a trailing slash.
  QString programDir;
  // The data folder: initial folder of the file dialogs.
  QString dataDir;
};

// The default data folder: ~/Documents/Vantari/Data.
QString defaultDataDir();

}  // namespace vantari
