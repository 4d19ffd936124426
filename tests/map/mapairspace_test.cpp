// The airspace layer of the task map: which areas are drawn and which stand out (without a
// browser), and the layer in the real browser engine with Leaflet from the npm package: under
// the task, switched off and on, hostile names shown as text.
#include <QtTest>

#include <QCheckBox>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "airspace/airspacekind.h"
#include "airspace/openairreader.h"
#include "map/airspacedrawing.h"
#include "map/mapviewer.h"
#include "map/mapwindowfactory.h"
#include "map/tform6.h"
#include "platform/scripteddialogs.h"
#include "stubmapserver.h"
#include "support/skip.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::StubMapServer;

namespace {

constexpr int kPageTimeout = 30000;

// A task at 48N from 11E to 12E, and airspaces: one the task crosses, one beside it, one far
// away, one of class G (not counted by default), one with a name that is markup and script.
const QByteArray kFile =
    "AC R\nAN Crossed\nAL GND\nAH FL 95\nDP 47:50:00N 011:18:00E\nDP 48:10:00N 011:18:00E\n"
    "DP 48:10:00N 011:24:00E\nDP 47:50:00N 011:24:00E\n"
    "AC D\nAN Beside\nAL 2000ft MSL\nAH FL 65\nV X=48:20:00N 011:30:00E\nDC 3\n"
    "AC C\nAN Far\nAL GND\nAH FL 95\nV X=52:00:00N 011:30:00E\nDC 3\n"
    "AC G\nAN Class G\nAL GND\nAH FL 95\nV X=48:00:00N 011:40:00E\nDC 3\n"
    "AC Q\nAN </script><b>x</b> \\\" '\nAL GND\nAH FL 95\nV X=48:00:00N 011:50:00E\nDC 2\n";

MapPointLists taskLists() {
  MapPointLists lists;
  lists.MapTaskPoints = {{}, {"48.00000", "11.00000"}, {"48.00000", "12.00000"}, {}};
  lists.MapTaskNames = {"", "Start", "Finish", ""};
  return lists;
}

QVariant eval(TForm6* window, const QString& script) {
  QVariant result;
  bool done = false;
  window->EdgeGoogleMapViewer1->WebView()->page()->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  if (!QTest::qWaitFor([&] { return done; }, 10000))
    qWarning() << "no answer from the page for" << script;
  return result;
}

}  // namespace

class MapAirspaceTest : public QObject {
  Q_OBJECT
  StubMapServer* server = nullptr;
  std::unique_ptr<AirspaceIndex> index;

 private Q_SLOTS:
  void initTestCase() {
    index = std::make_unique<AirspaceIndex>(readOpenAir(kFile, "f.txt").airspaces);
    QCOMPARE(index->airspaces().size(), 5);
    if (!test::leafletDistFolder().isEmpty()) {
      server = new StubMapServer(test::leafletDistFolder(), this);
      QVERIFY(server->listen());
      server->exportEnvironment();
    }
  }

  // Near the task and of a kind that counts; the crossed one stands out.
  void drawsTheAirspaceNearTheTask() {
    const QList<MapAirspace> drawn =
        mapAirspaces(*index, {defaultAirspaceKinds(), 3000}, mapRoute(taskLists()));
    QStringList names;
    for (const MapAirspace& a : drawn)
      names << a.name + (a.crossed ? " crossed" : "");
    QCOMPARE(names, (QStringList{"Crossed crossed", "Beside", "</script><b>x</b> \\\" ' crossed"}));
    QCOMPARE(drawn[0].colour, airspaceColour("R"));
    QCOMPARE(drawn[1].floor, QStringLiteral("2000ft MSL"));
    QVERIFY(mapAirspaces(*index, {defaultAirspaceKinds(), 3000}, {}).isEmpty());
  }

  // In the browser engine: a layer under the task line, hostile names as text, switched off and
  // on by "Airspace".
  void layerInTheBrowser() {
    if (!server)
      VANTARI_SKIP("Leaflet 1.9.4 is not installed (scripts/test installs it into build/leaflet)");
    QTemporaryDir home;
    TMapViewer::RegisterUserDataFolder(home.path() + "/WebView");
    ScriptedDialogs dialogs;
    const MapPointLists lists = taskLists();
    MapWindowSeam seam;
    seam.dialogs = &dialogs;
    seam.lists = &lists;
    seam.distanceText = [] { return QString("Total Distance: 74.4 km"); };
    seam.airspaceScript = [&] {
      return airspaceShowCall(
          mapAirspaces(*index, {defaultAirspaceKinds(), 3000}, mapRoute(lists)));
    };
    std::unique_ptr<MapWindow> made(vantariCreateMapWindow(seam));
    auto* window = dynamic_cast<TForm6*>(made.get());
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(
        eval(window, "ExtAirspaceLayer === null ? -1 : ExtAirspaceLayer.getLayers().length")
            .toInt(),
        3, kPageTimeout);
    QCOMPARE(
        eval(window,
             "ExtAirspaceLayer.getLayers().filter(function (l) { return l.options.ExtCrossed; })"
             ".map(function (l) { return l.options.ExtName; }).sort()")
            .toStringList(),
        (QStringList{"</script><b>x</b> \\\" '", "Crossed"}));
    // Under the task line and the markers.
    QVERIFY(eval(window,
                 "Number(map.getPane('airspace').style.zIndex) < "
                 "Number(map.getPane('overlayPane').style.zIndex || 400)")
                .toBool());
    // The popup shows the texts, never markup.
    QCOMPARE(eval(window,
                  "var l = ExtAirspaceLayer.getLayers().filter(function (l) {"
                  " return l.options.ExtName.indexOf('</script>') === 0; })[0];"
                  "l.fire('click', { latlng: l.getBounds().getCenter() }, true);"
                  "document.querySelectorAll('.leaflet-popup-content b').length")
                 .toInt(),
             1);
    QCOMPARE(
        eval(window, "document.querySelector('.leaflet-popup-content').textContent").toString(),
        QString("</script><b>x</b> \\\" 'QGND - FL 95"));
    QVERIFY(window->airspaceCheckBox->isVisible());
    QCOMPARE(window->airspaceCheckBox->accessibleName(), QString("Airspace"));
    window->airspaceCheckBox->click();
    QTRY_VERIFY(!eval(window, "map.hasLayer(ExtAirspaceLayer)").toBool());
    window->airspaceCheckBox->click();
    QTRY_VERIFY(eval(window, "map.hasLayer(ExtAirspaceLayer)").toBool());
    QVERIFY(dialogs.messages().isEmpty());
  }
};

QTEST_MAIN(MapAirspaceTest)
#include "mapairspace_test.moc"
