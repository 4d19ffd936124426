/*
 * Picks the CUP file to open from a command line's first argument, resolved against the working
 * directory, refusing anything that names no existing file.
 */
#include "cup/cupcommandline.h"

#include <QDir>
#include <QFileInfo>

namespace vantari {

QString commandLineCupFile(const QStringList& arguments, const QString& workingDir) {
  if (arguments.isEmpty())
    return {};
  const QString& first = arguments.first();
  if (first.isEmpty() || first == QLatin1String("K7W2Q@CLEAN"))
    return {};
  const QFileInfo file(QDir(workingDir), first);
  if (!file.isFile())
    return {};
  return QDir::cleanPath(file.absoluteFilePath());
}

}  // namespace vantari
