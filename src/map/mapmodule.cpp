#include "map/mapmodule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vantari {

QString mapModuleFileName() {
  return QStringLiteral("libvantari_map.so");
}

MapWindowFactoryFunction loadMapWindowFactory(const QString& programDir, QString* error) {
  const QDir dir(programDir);
  const QStringList candidates = {
      dir.filePath(mapModuleFileName()),
      dir.filePath(QStringLiteral("../lib/vantari/") + mapModuleFileName()),
  };
  QString problem;
  for (const QString& candidate : candidates) {
    if (!QFileInfo(candidate).isFile())
      continue;
    // Not unloaded when `module` goes: the windows it makes live until the program ends.
    QLibrary module(QDir::cleanPath(candidate));
    if (auto factory =
            reinterpret_cast<MapWindowFactoryFunction>(module.resolve(VANTARI_MAP_FACTORY_SYMBOL)))
      return factory;
    problem = module.errorString();
  }
  if (error) {
    *error = problem.isEmpty()
                 ? QStringLiteral(
                       "The map module %1 was not found.\r\n"
                       "Place it in the same folder as the program.")
                       .arg(mapModuleFileName())
                 : QStringLiteral("The map module could not be loaded:\r\n%1").arg(problem);
  }
  return nullptr;
}

QString mapIconBaseFolder(const QString& programDir) {
  const QDir dir(programDir);
  const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral("../share/vantari")));
  if (!dir.exists(QStringLiteral("icons")) && QDir(installed).exists(QStringLiteral("icons")))
    return installed + QLatin1Char('/');
  return programDir;
}

}  // namespace vantari
