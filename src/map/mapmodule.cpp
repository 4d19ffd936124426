#include "map/mapmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>

// QtGui's setter of the global share context: declared in a private header only, exported, and
// the same call the browser engine makes when it is started before the application.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace vantari {

namespace {

QOpenGLContext* browserShareContext = nullptr;

void dropBrowserShareContext() {
  if (QOpenGLContext::globalShareContext() == browserShareContext)
    qt_gl_set_global_share_context(nullptr);
  delete browserShareContext;
  browserShareContext = nullptr;
}

}  // namespace

void provideBrowserShareContext() {
  if (QOpenGLContext::globalShareContext())
    return;
  browserShareContext = new QOpenGLContext;
  // Where no OpenGL is to be had (the offscreen platform) the context stays invalid and the
  // engine draws its pages without the graphics card; it only needs the context to exist.
  browserShareContext->create();
  qt_gl_set_global_share_context(browserShareContext);
  qAddPostRoutine(dropBrowserShareContext);
}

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
    // Before the engine's library is loaded: it looks for the context as it is loaded.
    provideBrowserShareContext();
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

namespace {

// The folder, with a trailing slash, that holds `name`: the program's folder, or
// ../share/vantari/ beside it when only that one does.
QString folderHolding(const QString& programDir, const QString& name) {
  const QDir dir(programDir);
  const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral("../share/vantari")));
  if (!dir.exists(name) && QDir(installed).exists(name))
    return installed + QLatin1Char('/');
  return programDir.endsWith(QLatin1Char('/')) ? programDir : programDir + QLatin1Char('/');
}

}  // namespace

QString mapIconBaseFolder(const QString& programDir) {
  return folderHolding(programDir, QStringLiteral("icons"));
}

QString mapLeafletFolder(const QString& programDir) {
  return folderHolding(programDir, QStringLiteral("leaflet")) + QStringLiteral("leaflet");
}

}  // namespace vantari
