/*
 * Looks for the help file or the icons folder beside the executable, then in ../share/vantari, and
 * otherwise falls back to the executable's folder; each result ends in a slash.
 */
#include "core/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace vantari {

namespace {

bool holdsProgramFiles(const QDir& dir) {
  return QFileInfo(dir.filePath(QStringLiteral("Vantari.chm"))).isFile() ||
         QFileInfo(dir.filePath(QStringLiteral("icons"))).isDir();
}

QString withSlash(const QString& dir) {
  return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

}  // namespace

QString programFilesDir(const QString& executableDir) {
  const QDir beside(executableDir);
  if (holdsProgramFiles(beside))
    return withSlash(beside.absolutePath());
  const QDir shared(beside.absoluteFilePath(QStringLiteral("../share/vantari")));
  if (holdsProgramFiles(shared))
    return withSlash(QDir::cleanPath(shared.absolutePath()));
  return withSlash(beside.absolutePath());
}

}  // namespace vantari
