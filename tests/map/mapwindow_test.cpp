// "OpenStreetMap" and the task map window, on the real main window and in the real browser
// engine: Leaflet from the npm package and a stub tile server on 127.0.0.1 stand in for the
// public servers.
#include <QtTest>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "map/mapmodule.h"
#include "map/mapviewer.h"
#include "map/mapwindowfactory.h"
#include "map/tform6.h"
#include "stubmapserver.h"
#include "support/mainwindowfixture.h"
#include "support/skip.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::StubMapServer;

namespace {

constexpr int kPageTimeout = 30000;
const char kInNetworkNamespace[] = "VANTARI_TEST_IN_NETNS";
// Set in a child run that has no server for Leaflet: the page takes the one shipped with the
// program.
const char kShippedLeaflet[] = "VANTARI_TEST_SHIPPED_LEAFLET";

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

// Title and stacking offset of every marker on the page, sorted by title.
QVariantList markerSummary(TForm6* window) {
  return eval(window,
              "markersArray.map(function (m) { return [m.options.title, m.options.zIndexOffset]; })"
              ".sort()")
      .toList();
}

int markerCount(TForm6* window) {
  // -1 while the page has not defined its markers yet.
  return eval(window, "typeof markersArray === 'undefined' ? -1 : markersArray.length").toInt();
}

// The first five turnpoints of the sample file as a task: take-off, start, one turnpoint,
// finish, landing.
QStringList sampleTask(const QStringList& turnpointEntries) {
  return turnpointEntries.mid(0, 5);
}

}  // namespace

// Skips the test function that uses it when the browser engine has no Leaflet to load. A macro:
// a skip in a helper function would only leave the helper, and the test would go on and wait for
// a page that never comes.
#define REQUIRE_ENGINE()                                                                   \
  do {                                                                                     \
    if (!engine)                                                                           \
      VANTARI_SKIP(                                                                        \
          "Leaflet 1.9.4 is not installed (scripts/test installs it into build/leaflet)"); \
  } while (false)

class MapWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  StubMapServer* server = nullptr;
  bool engine = false;
  bool connected = true;

  void setTask(const QStringList& entries) {
    form->CnListBox2->setItems(entries);
    form->RecalcList(1);
  }

  // Presses "OpenStreetMap"; the newest map window, or null when none opened.
  TForm6* openMap() {
    const size_t before = form->MapWindows.size();
    form->CnButton9->click();
    if (form->MapWindows.size() == before)
      return nullptr;
    return dynamic_cast<TForm6*>(form->MapWindows.back().get());
  }

  // Opens the map for the sample task and waits until its three markers are on the page.
  TForm6* openDrawnMap() {
    fx->loadSample();
    setTask(sampleTask(form->CnListBox1->items()));
    TForm6* window = openMap();
    if (window && !QTest::qWaitFor([&] { return markerCount(window) == 3; }, kPageTimeout))
      qWarning() << "the task was not drawn";
    return window;
  }

  // Runs one test function of this program again in a child process with `env` added and
  // `unset` removed; returns its output after checking that the function passed there.
  void runInChild(const char* function, const QStringList& env, const QStringList& unset = {}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& pair : env)
      environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    for (const QString& name : unset)
      environment.remove(name);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // What failed there, without the engine's chatter.
    const QStringList failures = output.split(u'\n').filter(
        QRegularExpression(QStringLiteral("FAIL!|Actual|Expected|Loc:")));
    const QString report = failures.isEmpty() ? output : failures.join(u'\n');
    QVERIFY2(child.exitCode() == 0, qPrintable(report));
    QVERIFY2(output.contains(QStringLiteral("PASS   : MapWindowTest::%1()").arg(function)),
             qPrintable(report));
  }

 private Q_SLOTS:
  void initTestCase() {
    if (qEnvironmentVariableIsSet(kShippedLeaflet)) {
      engine = true;
      return;
    }
    if (qEnvironmentVariableIsSet(kInNetworkNamespace) || test::leafletDistFolder().isEmpty())
      return;
    server = new StubMapServer(test::leafletDistFolder(), this);
    QVERIFY(server->listen());
    server->exportEnvironment();
    engine = true;
  }

  void init() {
    fx = std::make_unique<MainWindowFixture>();
    TMapViewer::RegisterUserDataFolder(fx->home() + "/share/Vantari/WebView");
    connected = true;
    // In a network namespace of its own the test asks the system.
    if (!qEnvironmentVariableIsSet(kInNetworkNamespace))
      fx->internetConnected = [this] { return connected; };
    fx->createMapWindow = vantariCreateMapWindow;
    form = &fx->create();
    fx->dialogs.clear();
  }
  void cleanup() { fx.reset(); }

  void commandChecks_data() {
    QTest::addColumn<QStringList>("task");
    QTest::addColumn<bool>("connectedNow");
    QTest::addColumn<QString>("message");
    const QStringList entries = {"HAHNWE, Hahnweide  Kirchheim", "AALENH, Aalen-Heidenheim",
                                 "KLIPPE, Klippeneck", "MUSBAC, Freudenstadt-Musbach",
                                 "HAHNWE, Hahnweide  Kirchheim"};
    QTest::newRow("four items") << entries.mid(0, 4) << true << "No complete task defined !";
    QTest::newRow("no connection") << entries << false << "No internet connection available !";
    QStringList noPoint = entries;
    noPoint[2] = "NO POINT,";
    QTest::newRow("NO POINT as turnpoint")
        << noPoint << true
        << "The task point \"NO POINT,\" is not among the turnpoints of the CUP file !";
    QStringList unknown = entries;
    unknown[3] = "GONE, Gone FINISH";
    QTest::newRow("code of another file")
        << unknown << true
        << "The task point \"GONE, Gone FINISH\" is not among the turnpoints of the CUP file !";
  }
  // Each check shows its message, opens no window and leaves the shared lists as they were.
  void commandChecks() {
    QFETCH(QStringList, task);
    QFETCH(bool, connectedNow);
    QFETCH(QString, message);
    connected = connectedNow;
    fx->loadSample();
    form->CnListBox2->setItems(task);
    fx->state.MapLists.MapTaskNames = QStringList(30, "earlier");
    fx->state.MapLists.MapTaskPoints = {{"1.00000", "2.00000"}};

    form->CnButton9->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{message});
    QCOMPARE(fx->dialogs.shown().first().kind, MsgKind::Information);
    QVERIFY(form->MapWindows.empty());
    QCOMPARE(fx->state.MapLists.MapTaskNames, QStringList(30, "earlier"));
    QCOMPARE(fx->state.MapLists.MapTaskPoints, TLocArray({{"1.00000", "2.00000"}}));
  }

  // Without a default route (a network namespace of its own) the real query says so.
  void noInternetWithoutRoutes() {
    if (qEnvironmentVariableIsSet(kInNetworkNamespace)) {
      form->CnListBox2->setItems({"A, a", "B, b", "C, c", "D, d", "E, e"});
      fx->dialogs.clear();
      form->CnButton9->click();
      QCOMPARE(fx->dialogs.messages(), QStringList{"No internet connection available !"});
      QVERIFY(form->MapWindows.empty());
      return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kInNetworkNamespace, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("unshare",
                {"--net", QCoreApplication::applicationFilePath(), "noInternetWithoutRoutes"});
    if (!child.waitForStarted())
      VANTARI_SKIP("unshare is not available");
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (output.startsWith("unshare:"))
      VANTARI_SKIP(qPrintable("no network namespace here: " + output.trimmed()));
    QVERIFY2(child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains("PASS   : MapWindowTest::noInternetWithoutRoutes()"),
             qPrintable(output));
  }

  // Without a factory handed in, the main window loads the map module from its folder.
  void mapModuleFromTheProgramFolder_data() {
    QTest::addColumn<bool>("inProgramFolder");
    QTest::newRow("beside the program") << true;
    QTest::newRow("missing") << false;
  }
  void mapModuleFromTheProgramFolder() {
    QFETCH(bool, inProgramFolder);
    if (inProgramFolder)
      REQUIRE_ENGINE();
    QTemporaryDir empty;
    fx.reset(new MainWindowFixture);
    fx->internetConnected = [] { return true; };
    if (!inProgramFolder)
      fx->programDir = empty.path() + "/";
    form = &fx->create();
    fx->loadSample();
    setTask(sampleTask(form->CnListBox1->items()));

    TForm6* window = openMap();
    if (inProgramFolder) {
      QVERIFY(window);
      QTRY_COMPARE_WITH_TIMEOUT(markerCount(window), 3, kPageTimeout);
      QVERIFY(fx->dialogs.messages().isEmpty());
    } else {
      QVERIFY(!window);
      QCOMPARE(fx->dialogs.messages(),
               QStringList{"The map module libvantari_map.so was not found.\r\n"
                           "Place it in the same folder as the program."});
      QCOMPARE(fx->dialogs.shown().first().kind, MsgKind::Error);
    }
  }

  // Installed, the program finds its icons and Leaflet in ../share/vantari/ beside it.
  void iconFolderOfAnInstalledProgram() {
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    QVERIFY(QDir(prefix.path()).mkpath("share/vantari/icons"));
    QVERIFY(QDir(prefix.path()).mkpath("share/vantari/leaflet"));
    const QString bin = prefix.path() + "/bin/";
    QCOMPARE(mapIconBaseFolder(bin), prefix.path() + "/share/vantari/");
    QCOMPARE(mapLeafletFolder(bin), prefix.path() + "/share/vantari/leaflet");
    QVERIFY(QDir(prefix.path()).mkpath("bin/leaflet"));
    QCOMPARE(mapLeafletFolder(bin), bin + "leaflet");
    fx.reset(new MainWindowFixture);
    fx->programDir = bin;
    form = &fx->create();
    QCOMPARE(form->blueSIcon, "file://" + prefix.path() + "/share/vantari/icons/blueS.png");
    // Icons beside the program come first.
    QVERIFY(QDir(prefix.path()).mkpath("bin/icons"));
    QCOMPARE(mapIconBaseFolder(bin), bin);
  }

  // The icon fields of the main window name the pictures the build draws beside the program.
  void iconFieldsPointAtDrawnIcons() {
    QStringList urls = {form->blueSIcon, form->blueFIcon, form->blueSFIcon, form->GreenDotIcon};
    urls << form->ZeroIcon << form->NineIcon << form->FifteenIcon << form->TwentyIcon;
    for (const QString& url : urls) {
      QVERIFY2(url.startsWith("file:///"), qPrintable(url));
      const QImage image(QUrl(url).toLocalFile());
      QVERIFY2(!image.isNull(), qPrintable(url));
      QVERIFY(image.width() >= 12 && image.height() >= 20);
      // Transparent around the pin, so the map shows through.
      QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
    QVERIFY(form->TwentyIcon.endsWith("/icons/yellow20.png"));
  }

  void opensFromMainWindowAndDrawsTheTask() {
    REQUIRE_ENGINE();
    TForm6* window = openDrawnMap();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Task Map"));
    QVERIFY(fx->dialogs.messages().isEmpty());

    const TLocArray& points = fx->state.MapLists.MapTaskPoints;
    QCOMPARE(points.size(), 5);
    QVERIFY(points.first().isPlaceholder() && points.last().isPlaceholder());
    QCOMPARE(eval(window, "ExtFlightPath.getLatLngs().length").toInt(), 3);
    QCOMPARE(eval(window, "ExtFlightPath.getLatLngs()[0].lat").toDouble(),
             points.at(1).lat.toDouble());
    // Start and turnpoint 1 below the finish; the "Startup" marker is gone.
    const QStringList names = fx->state.MapLists.MapTaskNames.mid(1, 3);
    QVariantList want = {QVariantList{names[0], 4000}, QVariantList{names[1], 4000},
                         QVariantList{names[2], 5000}};
    std::sort(want.begin(), want.end(), [](const QVariant& a, const QVariant& b) {
      return a.toList().first().toString() < b.toList().first().toString();
    });
    QCOMPARE(markerSummary(window), want);
    // The map fits the task and the heading carries the distance of the main window.
    QVERIFY(eval(window, "map.getZoom()").toInt() <= 15);
    QVERIFY(
        eval(window,
             QString("map.getBounds().contains([%1, %2])").arg(points.at(2).lat, points.at(2).lon))
            .toBool());
    QCOMPARE(window->Label1->text(),
             "Start >>Turnpoints  >> Finish:" + form->Bat2->text().mid(15, 10));
    // Tiles came from the stub server, asked for with the program's headers.
    QTRY_VERIFY_WITH_TIMEOUT(!server->requestsTo("/tiles/").isEmpty(), kPageTimeout);
    QVERIFY(server->requestsTo("/tiles/")
                .first()
                .headers.value("user-agent")
                .startsWith("Vantari/8.3.2 ("));
    // The page is ready: its wait has ended and gives no message, however short it is now.
    QVERIFY(window->PageReady());
    window->mapWaitLimitMs = 0;
    QTest::qWait(500);
    QVERIFY(fx->dialogs.messages().isEmpty());
  }

  // A page whose script library cannot be fetched never becomes ready: after the wait the
  // window says so, once, and keeps answering.
  void libraryRefusedGivesUpWithMessage() {
    REQUIRE_ENGINE();
    server->setRefuseLeaflet(true);
    const auto serveAgain = qScopeGuard([this] { server->setRefuseLeaflet(false); });
    MapPointLists lists;
    lists.MapTaskPoints = {{}, {"48.50000", "9.10000"}, {"48.60000", "9.20000"}, {}};
    lists.MapTaskNames = {"", "Start", "Finish", ""};
    MapWindowSeam seam;
    seam.dialogs = &fx->dialogs;
    seam.lists = &lists;
    std::unique_ptr<MapWindow> made(vantariCreateMapWindow(seam));
    auto* window = dynamic_cast<TForm6*>(made.get());
    QVERIFY(window);
    window->mapWaitLimitMs = 2000;

    QTRY_VERIFY_WITH_TIMEOUT(!fx->dialogs.messages().isEmpty(), 4 * kPageTimeout);
    QCOMPARE(fx->dialogs.messages(), QStringList{"Error Connecting Google Maps!"});
    QCOMPARE(fx->dialogs.shown().first().kind, MsgKind::Information);
    QVERIFY(!server->requestsTo("/leaflet/leaflet.js").isEmpty());
    QVERIFY(!window->PageReady());
    QCOMPARE(eval(window, "typeof L").toString(), QString("undefined"));
    // The window still answers, and the message is not repeated.
    window->CnButton2->click();
    window->CheckBox3->click();
    QTest::qWait(500);
    QCOMPARE(fx->dialogs.messages().size(), 1);
  }

  // With no Leaflet server at all the page takes the Leaflet shipped beside the program, through
  // the program's own scheme: script, stylesheet and pictures; nothing outside its folder.
  void drawsWithTheShippedLeaflet() {
    if (!qEnvironmentVariableIsSet(kShippedLeaflet)) {
      if (!QFile::exists(qEnvironmentVariable("VANTARI_PROGRAM_DIR") + "/leaflet/leaflet.js"))
        QFAIL("the build put no leaflet/leaflet.js beside the program");
      // Tiles and search from a port where nothing answers.
      runInChild("drawsWithTheShippedLeaflet",
                 {QString(kShippedLeaflet) + "=1",
                  "VANTARI_TILE_URL=http://127.0.0.1:9/tiles/{z}/{x}/{y}.png",
                  "VANTARI_GEOCODE_URL=http://127.0.0.1:9/search"},
                 {"VANTARI_LEAFLET_BASE", "VANTARI_LEAFLET_DIR"});
      return;
    }
    QVERIFY(qEnvironmentVariableIsEmpty("VANTARI_LEAFLET_BASE"));
    TForm6* window = openDrawnMap();
    QVERIFY(window);
    QCOMPARE(markerCount(window), 3);
    QCOMPARE(eval(window, "L.version").toString(), QString("1.9.4"));
    QCOMPARE(eval(window,
                  "Array.prototype.map.call(document.scripts, function (s) { return s.src; })"
                  ".filter(function (u) { return u.indexOf('leaflet') >= 0; }).join()")
                 .toString(),
             QString("vantari-leaflet:/leaflet.js"));
    // The stylesheet applies (Leaflet's container hides what overflows it).
    QCOMPARE(
        eval(window, "getComputedStyle(document.getElementById('map_canvas')).overflow").toString(),
        QString("hidden"));
    // Pictures load by the stylesheet's relative address; paths that leave the folder fail.
    auto load = [window](const QString& url) {
      eval(window, QString("window.picture = 'loading'; var p = new Image();"
                           "p.onload = function () { window.picture = p.naturalWidth; };"
                           "p.onerror = function () { window.picture = 'failed'; };"
                           "p.src = %1; 0")
                       .arg(url));
      QVariant result;
      if (!QTest::qWaitFor(
              [&] {
                result = eval(window, "window.picture");
                return result.toString() != u"loading";
              },
              kPageTimeout))
        return QStringLiteral("no answer");
      return result.toString();
    };
    QCOMPARE(load("L.Icon.Default.prototype._getIconUrl('icon')"), QString("25"));
    QCOMPARE(load("'vantari-leaflet:/images/layers.png'"), QString("26"));
    QCOMPARE(load("'vantari-leaflet:/../icons/blueS.png'"), QString("failed"));
    QCOMPARE(load("'vantari-leaflet:/%2e%2e/icons/blueS.png'"), QString("failed"));
    QCOMPARE(load("'vantari-leaflet:/images/../../icons/blueS.png'"), QString("failed"));
  }

  void turnpointDots() {
    REQUIRE_ENGINE();
    TForm6* window = openDrawnMap();
    QVERIFY(window);
    const int readable = int(std::count_if(fx->state.MapLists.MapTurnpoints.cbegin(),
                                           fx->state.MapLists.MapTurnpoints.cend(),
                                           [](const TLoc& p) { return !p.isPlaceholder(); }));
    QVERIFY(readable > 3);

    window->CheckBox3->click();
    QTRY_COMPARE_WITH_TIMEOUT(markerCount(window), 3 + readable, kPageTimeout);
    QCOMPARE(eval(window,
                  "markersArray.filter(function (m) {"
                  "  return m.options.zIndexOffset === 0; }).length")
                 .toInt(),
             readable);
    // Cleared, the task is drawn again without the dots.
    window->CheckBox3->click();
    QTRY_COMPARE_WITH_TIMEOUT(markerCount(window), 3, kPageTimeout);
  }

  void centerTaskAndCoordinates() {
    REQUIRE_ENGINE();
    TForm6* window = openDrawnMap();
    QVERIFY(window);
    const TLoc finish = fx->state.MapLists.MapTaskPoints.at(3);
    eval(window, "map.setView([10, 10], 18)");

    window->CnButton2->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        eval(window,
             QString("!!map && map.getBounds().contains([%1, %2])").arg(finish.lat, finish.lon))
            .toBool(),
        kPageTimeout);
    QVERIFY(eval(window, "map.getZoom()").toInt() <= 15);

    window->CheckBox2->click();
    QTRY_VERIFY(eval(window, "ExtCoordsHandler !== null").toBool());
    eval(window, "map.fire('click', {latlng: L.latLng(51.1305, -4.25)})");
    QTRY_COMPARE(eval(window, "ExtCoordsPopup ? ExtCoordsPopup.getContent() : ''").toString(),
                 QString("N  51 Deg 7.830 min <br>W  4 Deg 15.000 min "));
    window->CheckBox2->click();
    QTRY_VERIFY(eval(window, "ExtCoordsHandler === null && ExtCoordsPopup === null").toBool());
  }

  // Names and titles from the file reach the page as text, whatever they hold.
  void titleWithScriptCharactersShowsAsText() {
    REQUIRE_ENGINE();
    const QString name = "Back\\slash \"quoted\" </script><b>x</b>";
    MapPointLists lists;
    lists.MapTaskPoints = {
        {}, {"48.50000", "9.10000"}, {"48.60000", "9.20000"}, {"48.70000", "9.30000"}, {}};
    lists.MapTaskNames = {"", "Start", name, "Finish", ""};
    MapWindowSeam seam;
    seam.dialogs = &fx->dialogs;
    seam.lists = &lists;
    seam.distanceText = [] { return QString("Total Distance: 12.3 km"); };
    std::unique_ptr<MapWindow> made(vantariCreateMapWindow(seam));
    auto* window = dynamic_cast<TForm6*>(made.get());
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(markerCount(window), 3, kPageTimeout);
    QCOMPARE(eval(window,
                  "markersArray.map(function (m) { return m.options.title; })"
                  ".filter(function (t) { return t.indexOf('Back') === 0; })[0]")
                 .toString(),
             name);
    QCOMPARE(eval(window, "document.getElementsByTagName('b').length").toInt(), 0);
    QCOMPARE(window->Label1->text(), QString("Start >>Turnpoints  >> Finish: 12.3 km"));
  }

  void twoWindowsShareTheLists() {
    REQUIRE_ENGINE();
    TForm6* first = openDrawnMap();
    QVERIFY(first);
    // A second task (the sample's turnpoints 6 to 10) in a second window.
    setTask(form->CnListBox1->items().mid(5, 5));
    TForm6* second = openMap();
    QVERIFY(second && second != first);
    QCOMPARE(form->MapWindows.size(), size_t(2));
    QTRY_COMPARE_WITH_TIMEOUT(markerCount(second), 3, kPageTimeout);
    // The first window keeps its drawing until it draws again, then shows the newer task.
    const TLoc newerTurnpoint = fx->state.MapLists.MapTaskPoints.at(2);
    first->CheckBox3->click();
    first->CheckBox3->click();
    QTRY_VERIFY_WITH_TIMEOUT(eval(first, QString("markersArray.some(function (m) {"
                                                 "  var p = m.getLatLng();"
                                                 "  return p.lat === %1 && p.lng === %2; })")
                                             .arg(newerTurnpoint.lat, newerTurnpoint.lon))
                                 .toBool(),
                             kPageTimeout);
  }

  void help() {
    REQUIRE_ENGINE();
    QList<int> topics;
    MapPointLists lists;
    MapWindowSeam seam;
    seam.dialogs = &fx->dialogs;
    seam.lists = &lists;
    seam.showHelp = [&topics](int topic) { topics << topic; };
    std::unique_ptr<MapWindow> made(vantariCreateMapWindow(seam));
    auto* window = dynamic_cast<TForm6*>(made.get());
    QVERIFY(window);
    window->CnButton1->click();
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(topics, QList<int>({1008, 1008}));
    QCOMPARE(window->CnButton1->accessibleName(), QString("Help"));
  }
};

QTEST_MAIN(MapWindowTest)
#include "mapwindow_test.moc"
