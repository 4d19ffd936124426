// "TP's" of the task map for a CUP file of 5,000 turnpoints: the time from the tick until every
// green marker is on the page, beside a baseline that draws the same task without them (the
// page holding no markers but the task's own). Leaflet and the tiles come from a stub server on
// 127.0.0.1, as in the tests (Leaflet as scripts/test installs it, or VANTARI_LEAFLET_DIR).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

#include "benchsupport.h"
#include "map/mappoints.h"
#include "map/mapviewer.h"
#include "map/tform6.h"
#include "stubmapserver.h"

using namespace vantari;

namespace {

constexpr int kTurnpoints = 5000;
TForm6* gMap = nullptr;

int markerCount() {
  int count = -1;
  bool done = false;
  gMap->EdgeGoogleMapViewer1->WebView()->page()->runJavaScript(
      QStringLiteral("typeof markersArray === 'undefined' ? -1 : markersArray.length"),
      [&](const QVariant& v) {
        count = v.toInt();
        done = true;
      });
  while (!done)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return count;
}

bool waitForMarkers(int want, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (markerCount() != want) {
    if (timer.elapsed() > timeoutMs)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// One drawing: sets "TP's", draws, and waits until the page holds `want` markers.
void draw(benchmark::State& state, bool withTurnpoints, int want) {
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    gMap->CheckBox3->setChecked(withTurnpoints);
    gMap->CheckBox3Click();
    if (!waitForMarkers(want, 60000)) {
      state.SkipWithError("the markers did not all arrive within 60 s");
      return;
    }
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
}

void BM_TaskOnlyBaseline(benchmark::State& state) {
  draw(state, false, 3);
}

void BM_TurnpointDots(benchmark::State& state) {
  draw(state, true, 3 + kTurnpoints);
}

}  // namespace

BENCHMARK(BM_TaskOnlyBaseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_TurnpointDots)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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

  bench::BenchWindow window;
  TForm1& form = *window.form;
  form.myFileName = bench::writeGeneratedCup(dir.path(), kTurnpoints);
  form.loadCupData();
  const QStringList turnpoints = form.CnListBox1->items();
  const MapListsOutcome outcome = buildMapPointLists(
      {turnpoints.at(0), turnpoints.at(1), turnpoints.at(2), turnpoints.at(3), turnpoints.at(0)},
      window.state.CupLines, {});
  if (!outcome.lists)
    return 1;
  window.state.MapLists = *outcome.lists;

  MapWindowSeam seam;
  seam.dialogs = &window.dialogs;
  seam.lists = &window.state.MapLists;
  // The icons the build draws beside the program (one folder above the benchmarks).
  auto icon = [](const char* name) {
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/../icons/") + QLatin1String(name))
        .toString();
  };
  seam.icons.blueSIcon = icon("blueS.png");
  seam.icons.blueFIcon = icon("blueF.png");
  seam.icons.blueSFIcon = icon("blueSF.png");
  seam.icons.numbered = {icon("yellow00.png"), icon("yellow01.png")};
  seam.icons.GreenDotIcon = icon("mm_10_green.png");
  seam.distanceText = [&form] { return form.Bat2->text(); };
  std::unique_ptr<MapWindow> map(vantariCreateMapWindow(seam));
  gMap = static_cast<TForm6*>(map.get());
  if (!waitForMarkers(3, 60000)) {
    std::fprintf(stderr, "the map page did not draw the task\n");
    return 1;
  }

  const auto ms = bench::runBenchmarks(argc, argv);
  const double base = ms.at("BM_TaskOnlyBaseline");
  const double dots = ms.at("BM_TurnpointDots");
  std::printf("\n\"TP's\" of the task map, CUP file of %d turnpoints\n", kTurnpoints);
  std::printf("  baseline, task alone:     %8.1f ms\n", base);
  std::printf("  with every turnpoint dot: %8.1f ms  (target under 5000 ms), %.1fx the baseline\n",
              dots, dots / base);
  return 0;
}
