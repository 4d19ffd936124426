#pragma once

#include <QString>

namespace vantari {

// The folder the program loads its own files from (the help file Vantari.chm, the map icons in
// icons/), with a trailing slash: the program's own folder when they are beside it (the build
// folder, a copy kept in one folder), else `../share/vantari/` relative to it, where
// `cmake --install` and the package put them (<prefix>/bin/vantari finds
// <prefix>/share/vantari/Vantari.chm). The program's folder when neither holds them, so that the
// help routine names the file it misses.
QString programFilesDir(const QString& executableDir);

}  // namespace vantari
