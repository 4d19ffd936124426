// The airspace layer of the task map: the time from a redraw until all 2,000 areas of a
// national-size OpenAir file (made up at run time) are drawn on the page, beside a baseline that
// draws the same task without airspace. Leaflet and the tiles come from a stub server on
// 127.0.0.1, as in the tests (Leaflet as scripts/test installs it, or VANTARI_LEAFLET_DIR).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

#include "airspace/airspacekind.h"
#include "airspace/openairreader.h"
#include "benchsupport.h"
#include "map/airspacedrawing.h"
#include "map/mapviewer.h"
#include "map/tform6.h"
#include "openairfile.h"
#include "stubmapserver.h"

using namespace vantari;

namespace {

TForm6* gMap = nullptr;
bool gWithAirspace = false;

// What the page answers to `script`, waiting for it.
QVariant eval(const QString& script) {
  QVariant result;
  bool done = false;
  gMap->EdgeGoogleMapViewer1->WebView()->page()->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  while (!done)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return result;
}

// The areas on the page once a frame has been painted after they arrived.
int drawnAreas() {
  return eval(QStringLiteral("ExtAirspaceLayer === null || !map.hasLayer(ExtAirspaceLayer) ? 0 : "
                             "ExtAirspaceLayer.getLayers().length"))
      .toInt();
}

void draw(benchmark::State& state, bool withAirspace, int want) {
  for (auto _ : state) {
    gWithAirspace = withAirspace;
    QElapsedTimer timer;
    timer.start();
    gMap->CheckBox3Click();
    while (drawnAreas() != want ||
           eval(QStringLiteral("ExtFlightPath.getLatLngs().length")).toInt() < 2) {
      if (timer.elapsed() > 60000) {
        state.SkipWithError("the areas did not arrive within 60 s");
        return;
      }
    }
    // One painted frame: the canvas draws the areas on the next animation frame.
    eval(
        QStringLiteral("new Promise(function (r) { requestAnimationFrame(function () { r(1); "
                       "}); })"));
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

int gAreas = 0;

void BM_TaskOnlyBaseline(benchmark::State& state) {
  draw(state, false, 0);
}

void BM_TaskWithAirspace(benchmark::State& state) {
  draw(state, true, gAreas);
}

}  // namespace

BENCHMARK(BM_TaskOnlyBaseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_TaskWithAirspace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VANTARI_LEAFLET_DIR"))
    qputenv("VANTARI_LEAFLET_DIR", VANTARI_DEFAULT_LEAFLET_DIR);
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  if (test::leafletDistFolder().isEmpty()) {
    std::fprintf(stderr,
                 "Leaflet 1.9.4 not found: run scripts/test once, or set "
                 "VANTARI_LEAFLET_DIR to its dist folder\n");
    return 1;
  }
  test::StubMapServer server(test::leafletDistFolder());
  if (!server.listen())
    return 1;
  server.exportEnvironment();
  QTemporaryDir dir;
  TMapViewer::RegisterUserDataFolder(dir.filePath(QStringLiteral("WebView")));

  // Every area of the file, as the map draws the airspace near a task.
  const AirspaceRead read = readOpenAir(bench::generatedOpenAir(2000), QStringLiteral("n.txt"));
  QList<MapAirspace> areas;
  for (const Airspace& a : read.airspaces)
    areas.append({a.outline, airspaceColour(airspaceKind(a)), a.name, airspaceClassText(a),
                  a.floor.text, a.ceiling.text, areas.size() % 50 == 0});
  gAreas = int(areas.size());
  const QString script = airspaceShowCall(areas);

  ScriptedDialogs dialogs;
  MapPointLists lists;
  lists.MapTaskPoints = {{}, {"48.00000", "8.00000"}, {"52.00000", "12.00000"}, {}};
  lists.MapTaskNames = {"", "Start", "Finish", ""};
  MapWindowSeam seam;
  seam.dialogs = &dialogs;
  seam.lists = &lists;
  seam.distanceText = [] { return QStringLiteral("Total Distance: 523.0 km"); };
  seam.airspaceScript = [&script] { return gWithAirspace ? script : QString(); };
  std::unique_ptr<MapWindow> map(vantariCreateMapWindow(seam));
  gMap = static_cast<TForm6*>(map.get());
  QElapsedTimer ready;
  ready.start();
  while (eval(QStringLiteral("typeof ExtFlightPath !== 'undefined' && ExtFlightPath !== null"))
             .toBool() == false) {
    if (ready.elapsed() > 60000) {
      std::fprintf(stderr, "the map page did not draw the task\n");
      return 1;
    }
  }

  const auto ms = bench::runBenchmarks(argc, argv);
  const double base = ms.at("BM_TaskOnlyBaseline");
  const double drawn = ms.at("BM_TaskWithAirspace");
  std::printf("\nAirspace layer of the task map, %d areas (script %.1f MB)\n", gAreas,
              double(script.size()) / 1e6);
  std::printf("  baseline, task alone:  %8.1f ms\n", base);
  std::printf("  with every area:       %8.1f ms  (target under 1000 ms), %.1fx the baseline\n",
              drawn, drawn / base);
  return 0;
}
