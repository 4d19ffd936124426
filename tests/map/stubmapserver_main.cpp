// Runs the stub map server on its own, for looking at the program with the map offline. It
// prints the three exports that point the program at it, then serves until it is ended, or for
// --seconds N.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "stubmapserver.h"

int main(int argc, char* argv[]) {
  // Tiles are drawn off screen; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({"leaflet", "The dist folder of the leaflet npm package.", "dir"});
  parser.addOption({"seconds", "Stop after this many seconds (0: never).", "n", "0"});
  parser.process(app);
  QString leaflet = parser.value("leaflet");
  if (leaflet.isEmpty()) {
    leaflet = vantari::test::leafletDistFolder();
  }
  if (leaflet.isEmpty()) {
    // Where scripts/test installs it, seen from build/default/tests/.
    leaflet = QCoreApplication::applicationDirPath() +
              QStringLiteral("/../../leaflet/node_modules/leaflet/dist");
  }
  vantari::test::StubMapServer server(leaflet);
  if (!server.listen()) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::printf(
      "export VANTARI_TILE_URL='%s'\nexport VANTARI_LEAFLET_BASE='%s'\n"
      "export VANTARI_GEOCODE_URL='%s'\n",
      qPrintable(server.tileUrl()), qPrintable(server.leafletBase()),
      qPrintable(server.geocodeUrl()));
  std::fflush(stdout);
  const int seconds = parser.value("seconds").toInt();
  if (seconds > 0) {
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
  }
  return app.exec();
}
