// The map page in the real browser engine: Leaflet from the npm package and a stub tile server
// on 127.0.0.1 stand in for the public servers. One page serves all cases, as a map window's
// page does; each case starts from cleared markers and path.
#include <QtTest>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "map/mapext.h"
#include "map/mapviewer.h"
#include "map/scriptcalls.h"
#include "stubmapserver.h"
#include "support/skip.h"

using namespace vantari;
using vantari::test::StubMapServer;

namespace {

// Wait limit in milliseconds for page loads and marker pictures. It is used wherever the browser
// engine may still be starting or fetching.
constexpr int kPageTimeout = 20000;

// Turns a local path into a fully encoded file URL, single-quoted so it can be passed as an
// argument in page script calls such as PutIconMarker.
QString iconUrl(const QString& path) {
  return SingleQuoted(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

// Writes a solid PNG of w x h pixels. The sizes matter because the page derives each icon's size
// and anchor from its picture. A failing QVERIFY here records the failure and returns only from
// this helper.
void writeIcon(const QString& path, int w, int h, QColor color) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(color);
  QVERIFY(image.save(path, "PNG"));
}

}  // namespace

class MapViewerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    // When Leaflet is missing the whole class is skipped. viewer_ then stays null, and init()
    // skips every case.
    if (test::leafletDistFolder().isEmpty()) {
      VANTARI_SKIP("Leaflet 1.9.4 is not installed (scripts/test installs it into build/leaflet)");
    }
    // The server is a child of the test object and is freed with it.
    server_ = new StubMapServer(test::leafletDistFolder(), this);
    QVERIFY(server_->listen());
    // The export happens before any viewer of this run is created.
    server_->exportEnvironment();
    // The browser engine writes its data folder until the process ends: keep it in the build
    // tree rather than in a temporary folder that is gone by then.
    TMapViewer::RegisterUserDataFolder(QCoreApplication::applicationDirPath() +
                                       "/map_viewer_test.webview");
    // The key only has to be non-empty for the page to be built (see noPageWithoutMapKey).
    // googleScriptAnsweredEmpty finds this text in the page's Google script address.
    TMapViewer::RegisterGoogleMapsApiKey("OpenStreetMap");
    // Icons of 20 x 34 and 24 x 30 pixels: fivePointTaskDrawsPathAndStackedIcons expects anchors
    // at half the width and the full height.
    writeIcon(dataDir_.filePath("start.png"), 20, 34, Qt::blue);
    writeIcon(dataDir_.filePath("one.png"), 20, 34, Qt::yellow);
    writeIcon(dataDir_.filePath("finish.png"), 24, 30, Qt::blue);

    viewer_ = new TMapViewer;
    viewer_->resize(800, 600);
    // The page script is attached before the page exists. The request filters are attached in
    // BeforeShowMap, so they are in place when the page sends its first requests.
    AttachPageScript(viewer_);
    viewer_->BeforeShowMap = [](TMapViewer* v) { AttachRequestFilters(v); };
    // Every page message is kept for the cases to inspect. readyCount_ counts only the exact
    // ft_ready text, so readyArrivesOnce can check that it came once.
    viewer_->OnWebUnhandledMessageReceived = [this](TMapViewer*, const QString& message) {
      messages_ << message;
      readyCount_ += message == R"({"event":"ft_ready"})" ? 1 : 0;
    };
    viewer_->show();
    // Builds and shows the page at 51.2, 4.3; readyArrivesOnce expects the view still there at
    // zoom 15.
    viewer_->GotoLocation({51.2, 4.3, "Startup"}, true);
    QVERIFY(viewer_->MapVisible());
  }

  void cleanupTestCase() { delete viewer_; }

  // All cases share one page. Markers, path and messages are cleared here so no case sees another
  // case's leftovers.
  void init() {
    if (!viewer_) {
      VANTARI_SKIP("no page");
    }
    // Only the first case really waits here; after that readyCount_ is already above zero.
    QTRY_VERIFY_WITH_TIMEOUT(readyCount_ > 0, kPageTimeout);
    viewer_->ClearMarkers();
    viewer_->ClearPolylines();
    messages_.clear();
  }

  void readyArrivesOnce() {
    // init() waited for "ft_ready"; the map stands where the page was built.
    QCOMPARE(eval("[map.getCenter().lat, map.getCenter().lng, map.getZoom()]").toList(),
             QVariantList({51.2, 4.3, 15}));
    // Running the page's initialize again must neither add markers nor send a second ready
    // message.
    eval("initialize()");
    QCOMPARE(eval("markersArray.length").toInt(), 0);
    QCOMPARE(readyCount_, 1);
  }

  void googleScriptAnsweredEmpty() {
    // The page refers to the Google script with the registered key.
    QVERIFY(viewer_->PageHtml().contains(
        "<script src=\"https://maps.googleapis.com/maps/api/js?key=OpenStreetMap\"></script>"));
    // A script element loading from that host, in capitals, runs an empty script.
    eval(
        "window.googleLoad = 'pending';"
        "var s = document.createElement('script');"
        "s.onload = function () { window.googleLoad = 'loaded'; };"
        "s.onerror = function () { window.googleLoad = 'failed'; };"
        "s.src = 'HTTPS://MAPS.GOOGLEAPIS.COM/maps/api/js?key=x';"
        "document.head.appendChild(s); 0");
    // Waits up to 10 s. 'failed' would mean the request for that host was not answered.
    QTRY_COMPARE_WITH_TIMEOUT(eval("window.googleLoad").toString(), QString("loaded"), 10000);
  }

  void fivePointTaskDrawsPathAndStackedIcons() {
    // Take-off and landing are placeholders; start, turnpoint 1 and finish are drawn.
    const TLocArray task = {{"", ""},
                            {"51.13050", "4.12083"},
                            {"51.30000", "4.50000"},
                            {"51.20000", "4.20000"},
                            {"", ""}};
    // Only entries 1 to 3 carry coordinates; the placeholders at 0 and 4 have empty texts and are
    // not drawn.
    for (int i = 1; i <= 3; ++i) {
      AddPathPoint(viewer_, task[i].lat, task[i].lon);
    }
    PutIconMarker(viewer_, task[1].lat, task[1].lon, "'Start'", icon("start.png"), "4000");
    PutIconMarker(viewer_, task[2].lat, task[2].lon, "'TP one'", icon("one.png"), "4000");
    PutIconMarker(viewer_, task[3].lat, task[3].lon, "'Finish'", icon("finish.png"), "5000");
    // The whole array is passed, placeholders included.
    CenterOnPoints(viewer_, task);
    // Waits because each marker is added only once its picture has loaded.
    QTRY_COMPARE_WITH_TIMEOUT(eval("markersArray.length").toInt(), 3, kPageTimeout);

    QCOMPARE(
        eval("ExtFlightPath.getLatLngs().map(function (p) { return [p.lat, p.lng]; })").toList(),
        QVariantList({QVariantList({51.1305, 4.12083}), QVariantList({51.3, 4.5}),
                      QVariantList({51.2, 4.2})}));
    // The path is red, at full opacity, 2 pixels wide.
    QCOMPARE(eval("[ExtFlightPath.options.color, ExtFlightPath.options.opacity, "
                  "ExtFlightPath.options.weight]")
                 .toList(),
             QVariantList({"#FF0000", 1, 2}));
    // Markers arrive as their pictures load; sorted by title to compare.
    const QVariantList markers =
        eval(
            "markersArray.map(function (m) { return [m.options.title, m.options.zIndexOffset, "
            "m.options.icon.options.iconSize, m.options.icon.options.iconAnchor, "
            "m.options.icon.options.iconUrl.slice(0, 22)]; }).sort()")
            .toList();
    // Each icon URL is replaced by a PNG data URL. The size comes from the picture and the anchor
    // is half width by full height: 20 x 34 gives 10, 34 and 24 x 30 gives 12, 30.
    QCOMPARE(markers, QVariantList({
                          QVariantList({"Finish", 5000, QVariantList({24, 30}),
                                        QVariantList({12, 30}), "data:image/png;base64,"}),
                          QVariantList({"Start", 4000, QVariantList({20, 34}),
                                        QVariantList({10, 34}), "data:image/png;base64,"}),
                          QVariantList({"TP one", 4000, QVariantList({20, 34}),
                                        QVariantList({10, 34}), "data:image/png;base64,"}),
                      }));
    // The finish lies above the others on the page.
    QVERIFY(eval("markersArray.filter(function (m) { return m.options.title === 'Finish'; })[0]"
                 "._icon.style.zIndex > markersArray.filter(function (m) {"
                 " return m.options.title === 'Start'; })[0]._icon.style.zIndex")
                .toBool());
    // The view includes the start and the turnpoint after centering.
    QVERIFY(eval("map.getBounds().contains([[51.1305, 4.12083], [51.3, 4.5]])").toBool());
  }

  void missingIconGivesADefaultMarker() {
    // The picture does not exist, yet the marker is still placed, with Leaflet's default icon and
    // the requested offset 7.
    PutIconMarker(viewer_, "51.1", "4.1", "'gone'", iconUrl("/nonexistent/vantari/x.png"), "7");
    QTRY_COMPARE_WITH_TIMEOUT(eval("markersArray.length").toInt(), 1, kPageTimeout);
    QCOMPARE(eval("[markersArray[0].options.zIndexOffset, "
                  "markersArray[0].options.icon instanceof L.Icon.Default]")
                 .toList(),
             QVariantList({7, true}));
  }

  void zeroSizedPictureGetsA27PixelIcon() {
    // A picture whose natural size is 0 x 0: an SVG of size 0, as a data URL.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)";
    // The SVG is passed base64-encoded in a single-quoted data URL, and the offset is 0.
    PutIconMarker(viewer_, "51.1", "4.1", "'nosize'",
                  "'data:image/svg+xml;base64," + svg.toBase64() + "'", "0");
    QTRY_COMPARE_WITH_TIMEOUT(eval("markersArray.length").toInt(), 1, kPageTimeout);
    // A picture with no natural size falls back to 27 x 27, with the anchor at 13.5, half the
    // width, and 27 at the bottom.
    QCOMPARE(eval("[markersArray[0].options.icon.options.iconSize, "
                  "markersArray[0].options.icon.options.iconAnchor]")
                 .toList(),
             QVariantList({QVariantList({27, 27}), QVariantList({13.5, 27})}));
  }

  void clearMarkersDropsIconsStillLoading() {
    // In one script run, as the map window sends its markers: the pictures are still loading
    // when the markers are cleared.
    QStringList calls;
    // Twenty old markers at longitudes 4.00000 to 4.19000, since i/100 is written with five
    // decimals. Each icon is a data URL from the icon cache.
    for (int i = 0; i < 20; ++i) {
      calls << IconMarkerCall("51.1", QString::number(4 + i / 100.0, 'f', 5), "'old'",
                              MapExtEvents().IconCache().IconToDataUrl(icon("one.png")), "4000");
    }
    calls << "ClearMarkers()";
    calls << IconMarkerCall("51.2", "4.2", "'new'",
                            MapExtEvents().IconCache().IconToDataUrl(icon("start.png")), "4000");
    // All calls go in one script run, so no picture can finish loading between them.
    viewer_->ExecuteScript(calls.join(";\n"));
    QTRY_COMPARE_WITH_TIMEOUT(eval("markersArray.length").toInt(), 1, kPageTimeout);
    // Give late pictures time to arrive; none of the old generation may appear.
    QTest::qWait(300);
    // Only the marker added after the clear may remain.
    QCOMPARE(eval("markersArray.map(function (m) { return m.options.title; })").toList(),
             QVariantList({"new"}));
    // Markers on the map itself are counted as well, so an old marker put on the map but missing
    // from markersArray would also show.
    QCOMPARE(eval("var n = 0; map.eachLayer(function (l) { if (l instanceof L.Marker) n++; }); n")
                 .toInt(),
             1);
  }

  void clickPostsFourDecimals() {
    // A real mouse click on the map; the page reports the place it hit.
    QWidget* target = viewer_->WebView()->focusProxy();
    QVERIFY(target);
    const QPoint at(400, 300);
    const QVariantList expected =
        eval("var p = map.containerPointToLatLng([400, 300]); [p.lat.toFixed(4), p.lng.toFixed(4)]")
            .toList();
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTRY_VERIFY_WITH_TIMEOUT(!clicks("click").isEmpty(), 5000);
    const QJsonObject click = clicks("click").first();
    // The message must be exactly this JSON, with lat and lng as strings holding four decimals.
    QVERIFY(QRegularExpression(R"(^\{"event":"click","lat":"-?\d+\.\d{4}","lng":"-?\d+\.\d{4}"\}$)")
                .match(messages_.filter("\"click\"").first())
                .hasMatch());
    QCOMPARE(click.value("lat").toString(), expected[0].toString());
    QCOMPARE(click.value("lng").toString(), expected[1].toString());
    QVERIFY(click.value("lat").isString());

    // Rounded, not cut: 51.12346 gives 51.1235.
    messages_.clear();
    // toFixed rounds: 51.12346 gives 51.1235, and -4.00004 gives -4.0000 with its minus sign kept.
    eval("map.fire('click', { latlng: L.latLng(51.12346, -4.00004) })");
    QTRY_VERIFY_WITH_TIMEOUT(!clicks("click").isEmpty(), 5000);
    QCOMPARE(clicks("click").first().value("lat").toString(), QString("51.1235"));
    QCOMPARE(clicks("click").first().value("lng").toString(), QString("-4.0000"));

    // A contextmenu event is posted as rightclick, and 151.20004 gives 151.2000.
    eval("map.fire('contextmenu', { latlng: L.latLng(-33.5, 151.20004) })");
    QTRY_VERIFY_WITH_TIMEOUT(!clicks("rightclick").isEmpty(), 5000);
    QCOMPARE(messages_.filter("rightclick").first(),
             QString(R"({"event":"rightclick","lat":"-33.5000","lng":"151.2000"})"));
  }

  void coordinatesPopupFollowsTheSwitch() {
    ShowClickCoordinates(viewer_, true);
    // Switched on twice. The map still has two click listeners, the click reporter and one
    // coordinates handler, not three.
    ShowClickCoordinates(viewer_, true);
    eval("map.fire('click', { latlng: L.latLng(51.1305, -4.25) })");
    QCOMPARE(eval("map.listens('click') ? map._events.click.length : 0").toInt(), 2);
    // 51.1305 gives 51 degrees and 0.1305 x 60 = 7.830 minutes. -4.25 gives W 4 degrees and 15.000
    // minutes, with a blank after each part.
    QCOMPARE(eval("ExtCoordsPopup.getContent()").toString(),
             QString("N  51 Deg 7.830 min <br>W  4 Deg 15.000 min "));
    QVERIFY(eval("map.hasLayer(ExtCoordsPopup)").toBool());
    // ExtCoordsPopup is kept in a global because switching off clears it, and the test then checks
    // that this popup has left the map.
    eval("window.lastPopup = ExtCoordsPopup");
    ShowClickCoordinates(viewer_, false);
    QCOMPARE(eval("[ExtCoordsHandler, ExtCoordsPopup, map.hasLayer(lastPopup)]").toList(),
             QVariantList({QVariant(), QVariant(), false}));
  }

  void convertDecDeg2_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    // Zero, or no value at all, gives empty text.
    QTest::newRow("zero") << "ExtConvertDecDeg2(0, 'N')"
                          << "";
    QTest::newRow("missing") << "ExtConvertDecDeg2()"
                             << "";
    QTest::newRow("north") << "ExtConvertDecDeg2(51.1305, 'N')"
                           << "N  51 Deg 7.830 min ";
    QTest::newRow("no letter means N") << "ExtConvertDecDeg2(51.1305)"
                                       << "N  51 Deg 7.830 min ";
    // A negative value turns N into S and E into W. Any other letter is kept, and only the sign is
    // dropped.
    QTest::newRow("south") << "ExtConvertDecDeg2(-33.5, 'N')"
                           << "S  33 Deg 30.000 min ";
    QTest::newRow("west") << "ExtConvertDecDeg2(-4.25, 'E')"
                          << "W  4 Deg 15.000 min ";
    QTest::newRow("other letter stays") << "ExtConvertDecDeg2(-1.5, 'X')"
                                        << "X  1 Deg 30.000 min ";
    // 0.9999999 x 60 = 59.999994 minutes, which rounds to 60.000 and is carried into the degrees:
    // 52 degrees 0.000 minutes.
    QTest::newRow("minutes rounding up to 60") << "ExtConvertDecDeg2(51.9999999, 'N')"
                                               << "N  52 Deg 0.000 min ";
    // 190 degrees east is 190 - 360 = -170, so W 170. Exactly 180 stays E 180.
    QTest::newRow("beyond the date line") << "ExtConvertDecDeg2(190, 'E')"
                                          << "W  170 Deg 0.000 min ";
    QTest::newRow("at 180") << "ExtConvertDecDeg2(180, 'E')"
                            << "E  180 Deg 0.000 min ";
  }
  void convertDecDeg2() {
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QCOMPARE(eval(call).toString(), expected);
  }

  void centerNeverBeyondZoom15() {
    // The view starts far off at zoom 3. Two points 0.00001 degrees apart would allow a much
    // closer zoom, but it is held at 15.
    eval("map.setView([10, 10], 3)");
    CenterOnPoints(viewer_, {{"51.13050", "4.12083"}, {"51.13051", "4.12084"}});
    QTRY_COMPARE_WITH_TIMEOUT(eval("map.getZoom()").toInt(), 15, 5000);
    // Placeholders, an empty array and a missing argument all leave the view as it is.
    CenterOnPoints(viewer_, {{"", ""}, {"", ""}});
    eval("ExtCenterMap([])");
    eval("ExtCenterMap()");
    QCOMPARE(eval("map.getZoom()").toInt(), 15);
    // The zoom message comes over the channel, after the page's own answers.
    QTRY_VERIFY_WITH_TIMEOUT(!messages_.filter("zoom_changed").isEmpty(), 5000);
    // Waits until the last zoom message reports 15, because earlier zoom messages may still
    // arrive.
    QTRY_COMPARE_WITH_TIMEOUT(messages_.filter("zoom_changed").last(),
                              QString(R"({"event":"zoom_changed","zoom":15})"), 5000);
    // The viewer's Zoom follows the zoom messages from the page.
    QCOMPARE(viewer_->Zoom(), 15);

    // Points two and three degrees apart need a wider view than zoom 15.
    CenterOnPoints(viewer_, {{"50.0", "3.0"}, {"52.0", "6.0"}});
    QTRY_VERIFY_WITH_TIMEOUT(eval("map.getZoom()").toInt() < 15, 5000);
    QVERIFY(eval("map.getBounds().contains([[50, 3], [52, 6]])").toBool());
  }

  // The page's own User-Agent is the engine's followed by the program and its version; the
  // profile keeps a disk cache in the viewers' data folder, which outlives the profile; the
  // tiles' attribution stays in sight.
  void profileNamesTheProgramAndCachesOnDisk() {
    QWebEngineProfile* profile = viewer_->WebView()->page()->profile();
    const QString agent = eval("navigator.userAgent").toString();
    QCOMPARE(agent, profile->httpUserAgent());
    QVERIFY2(agent.endsWith(" Vantari/8.3.2"), qPrintable(agent));
    QVERIFY2(agent.startsWith("Mozilla/5.0 ") && agent.contains("QtWebEngine/"), qPrintable(agent));
    // A profile kept on disk: with off-the-record, the disk cache and the storage path below would
    // not apply.
    QVERIFY(!profile->isOffTheRecord());
    QCOMPARE(profile->httpCacheType(), QWebEngineProfile::DiskHttpCache);
    QCOMPARE(profile->persistentStoragePath(), TMapViewer::UserDataFolder());
    QCOMPARE(profile->cachePath(), TMapViewer::UserDataFolder() + "/Cache");
    // The attribution lies wholly inside the window, is visible, and names OpenStreetMap.
    QVERIFY(eval("(function () {"
                 "  var e = document.querySelector('.leaflet-control-attribution');"
                 "  var r = e.getBoundingClientRect();"
                 "  return r.width > 0 && r.height > 0 && r.bottom <= innerHeight &&"
                 "    r.right <= innerWidth && getComputedStyle(e).visibility == 'visible' &&"
                 "    e.textContent.indexOf('OpenStreetMap') >= 0;"
                 "})()")
                .toBool());
  }

  void tileServerSeesTheProgramsHeaders() {
    const MapAddresses& a = MapExtEvents().Addresses();
    // Tiles are requested once the map is shown, and every recorded tile request is checked.
    QTRY_VERIFY_WITH_TIMEOUT(!server_->requestsTo("/tiles/").isEmpty(), kPageTimeout);
    for (const test::StubRequest& r : server_->requestsTo("/tiles/")) {
      QCOMPARE(r.headers.value("user-agent"), a.MapUserAgent.toUtf8());
      QCOMPARE(r.headers.value("referer"), a.MapReferer.toUtf8());
    }
    // Geocoding goes through the same filter.
    eval("codeAddress('Ulm')");
    // Geocoding is sent to the stub's /search address.
    QTRY_VERIFY_WITH_TIMEOUT(!server_->requestsTo("/search").isEmpty(), kPageTimeout);
    const test::StubRequest search = server_->requestsTo("/search").last();
    // The query is built as format=json&limit=1&q= followed by the address text.
    QCOMPARE(search.path, QString("/search?format=json&limit=1&q=Ulm"));
    QCOMPARE(search.headers.value("user-agent"), a.MapUserAgent.toUtf8());
    QCOMPARE(search.headers.value("referer"), a.MapReferer.toUtf8());
    // The answer becomes one marker titled with the query, at the latitude the stub answered.
    QTRY_COMPARE_WITH_TIMEOUT(eval("markersArray.length").toInt(), 1, 5000);
    QCOMPARE(eval("[markersArray[0].getLatLng().lat, markersArray[0].options.title]").toList(),
             QVariantList({51.1305, "Ulm"}));
  }

  void hostileTitleShowsAsText() {
    // The title mixes a backslash, both kinds of quote, a closing script tag and markup.
    const QString title = "Back\\slash \"double\" 'single' </script><b id=\"bold\">x</b>";
    // SingleQuoted escapes the title so it survives as one script string.
    PutIconMarker(viewer_, "51.1", "4.1", SingleQuoted(title), icon("one.png"), "4000");
    QTRY_COMPARE_WITH_TIMEOUT(eval("markersArray.length").toInt(), 1, kPageTimeout);
    // The title attribute holds the raw text, and no bold element was created from it.
    QCOMPARE(eval("markersArray[0]._icon.getAttribute('title')").toString(), title);
    QCOMPARE(eval("document.getElementById('bold') === null").toBool(), true);

    // The same text as the description of a new page: start marker title and popup.
    TMapViewer second;
    // A second viewer, set up as in initTestCase. Its ready message is tracked here and not in
    // readyCount_.
    AttachPageScript(&second);
    bool ready = false;
    second.OnWebUnhandledMessageReceived = [&ready](TMapViewer*, const QString& m) {
      ready = ready || m.contains("ft_ready");
    };
    second.BeforeShowMap = [](TMapViewer* v) { AttachRequestFilters(v); };
    // The title is passed as the description of the new page's start location.
    second.GotoLocation({51.2, 4.3, title}, true);
    QTRY_VERIFY_WITH_TIMEOUT(ready, kPageTimeout);
    // The popup shows the text HTML-escaped: angle brackets become entities and quotes stay as
    // they are. The marker title keeps the raw text.
    QCOMPARE(eval("[markersArray[0]._icon.getAttribute('title'), "
                  "markersArray[0].getPopup().getContent(), "
                  "document.getElementById('bold') === null]",
                  &second)
                 .toList(),
             QVariantList({title,
                           "Back\\slash \"double\" 'single' &lt;/script&gt;&lt;b "
                           "id=\"bold\"&gt;x&lt;/b&gt;",
                           true}));
  }

  void viewerOperationsOnTheShownPage() {
    // Zoom 12 is set first so the case can check that GotoLocation keeps the zoom level.
    eval("map.setView([51.2, 4.3], 12)");
    // On a page already shown, GotoLocation recenters and adds one marker.
    viewer_->GotoLocation({50.5, 5.25, "Here & <there>"}, true);
    QTRY_COMPARE_WITH_TIMEOUT(eval("markersArray.length").toInt(), 1, 5000);
    // In the popup & becomes &amp; and angle brackets become entities; the title stays raw.
    QCOMPARE(eval("[map.getCenter().lat, map.getCenter().lng, map.getZoom(), "
                  "markersArray[0].options.title, markersArray[0].getPopup().getContent()]")
                 .toList(),
             QVariantList({50.5, 5.25, 12, "Here & <there>", "Here &amp; &lt;there&gt;"}));
    // Hiding takes the markers off the map but keeps them in markersArray.
    eval("HideMarkers()");
    QCOMPARE(eval("[markersArray.length, map.hasLayer(markersArray[0])]").toList(),
             QVariantList({1, false}));
    eval("ShowMarkers()");
    QCOMPARE(eval("map.hasLayer(markersArray[0])").toBool(), true);
    // The sixth argument is the popup heading, shown in bold followed by a line break.
    eval("PutMarker(50, 5, 'm', null, null, 'Title', null)");
    QCOMPARE(eval("markersArray[1].getPopup().getContent()").toString(),
             QString("<b>Title</b><br>"));
    // Without a heading the marker has an empty title and no popup.
    eval("PutMarker(50, 5)");
    QCOMPARE(eval("[markersArray[2].options.title, markersArray[2].getPopup()]").toList(),
             QVariantList({"", QVariant()}));

    AddPathPoint(viewer_, "50", "5");
    // Keeps a reference so the test can tell that ClearPolylines empties the same polyline, still
    // on the map, rather than replacing it.
    eval("window.pathBefore = ExtFlightPath");
    viewer_->ClearPolylines();
    QCOMPARE(eval("[ExtFlightPath === pathBefore, ExtFlightPath.getLatLngs().length, "
                  "map.hasLayer(ExtFlightPath)]")
                 .toList(),
             QVariantList({true, 0, true}));
    // Google-only switches do nothing and raise nothing.
    QCOMPARE(eval("Traffic(true); Bicycling(true); StreetViewControl(true); zoomControl(false); "
                  "mapTypeControl(true); fullscreenControl(true); "
                  "SetMapShowDirectionsPanel(1, 2); 'ok'")
                 .toString(),
             QString("ok"));
    eval("SetZoom(9)");
    // The page animates a zoom; the map reports the new level once the animation has ended.
    QTRY_COMPARE_WITH_TIMEOUT(eval("map.getZoom()").toInt(), 9, 20000);
  }

  void noStartMarkerAtZeroZero() {
    TMapViewer other;
    AttachPageScript(&other);
    bool ready = false;
    other.OnWebUnhandledMessageReceived = [&ready](TMapViewer*, const QString& m) {
      ready = ready || m.contains("ft_ready");
    };
    other.BeforeShowMap = [](TMapViewer* v) { AttachRequestFilters(v); };
    // A location of 0, 0 gets no start marker.
    other.GotoLocation({0, 0, "Nowhere"}, true);
    QTRY_VERIFY_WITH_TIMEOUT(ready, kPageTimeout);
    QCOMPARE(eval("markersArray.length", &other).toInt(), 0);
  }

  void noPageWithoutMapKey() {
    // With an empty key, BeforeShowMap still runs but no page is built.
    TMapViewer::RegisterGoogleMapsApiKey("");
    TMapViewer other;
    bool before = false;
    other.BeforeShowMap = [&before](TMapViewer*) { before = true; };
    other.GotoLocation({51.2, 4.3, "Startup"}, true);
    // The key is restored before the checks, so a failing QVERIFY cannot leave later viewers
    // without a key.
    TMapViewer::RegisterGoogleMapsApiKey("OpenStreetMap");
    QVERIFY(before);
    QVERIFY(!other.MapVisible());
    QVERIFY(other.PageHtml().isEmpty());
  }

  void linksOpenOutsideTheMap() {
    QList<QUrl> opened;
    // The callback writes into a list local to this case; it is reset at the end.
    viewer_->OnExternalLink = [&opened](const QUrl& url) { opened << url; };
    eval("document.querySelector('.leaflet-control-attribution a[href*=\"copyright\"]').click()");
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 5000);
    QCOMPARE(opened[0], QUrl("https://www.openstreetmap.org/copyright"));
    // A new window opened by the page is routed out as well.
    eval("window.open('https://vantari.invalid/new', '_blank'); 0");
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 5000);
    QCOMPARE(opened[1], QUrl("https://vantari.invalid/new"));
    // The map is still there.
    QCOMPARE(eval("typeof map.getZoom").toString(), QString("function"));
    // The page keeps its own address and name after both links.
    QCOMPARE(viewer_->WebView()->url(), QUrl("http://vantari.localhost/"));
    QCOMPARE(viewer_->WebView()->accessibleName(), QString("Map"));
    // Later cases must not reach a list that no longer exists.
    viewer_->OnExternalLink = nullptr;
  }

  void requestFiltersInstalledOncePerViewer() {
    auto* viewer = new TMapViewer;
    AttachRequestFilters(viewer);
    // Attached twice. The filters are the stub's origin twice and the Google address once, as on
    // the first attach.
    AttachRequestFilters(viewer);
    const MapAddresses& a = MapExtEvents().Addresses();
    QCOMPARE(viewer->WebResourceRequestedFilters(),
             QStringList({server_->origin() + "/*", server_->origin() + "/*",
                          "https://maps.googleapis.com/*"}));
    QVERIFY(viewer->OnWebResourceRequested);
    QVERIFY(MapExtEvents().IsHooked(viewer));
    delete viewer;
    // A viewer made later, maybe at the same address, gets its own filters.
    auto* next = new TMapViewer;
    // Whether a viewer is hooked goes with the viewer, so a new one starts unhooked.
    QVERIFY(!MapExtEvents().IsHooked(next));
    AttachRequestFilters(next);
    QCOMPARE(next->WebResourceRequestedFilters().size(), 3);
    delete next;
    Q_UNUSED(a);
  }

 private:
  // Runs the script in the given viewer, or in the shared one, and processes events for up to 10 s
  // until the answer comes. On timeout it warns and returns an invalid QVariant, so the comparison
  // that follows fails.
  QVariant eval(const QString& script, TMapViewer* viewer = nullptr) {
    viewer = viewer ? viewer : viewer_;
    QVariant result;
    bool done = false;
    viewer->WebView()->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) {
      qWarning() << "no answer from the page for" << script;
    }
    return result;
  }

  // Single-quoted file URL of an icon written in initTestCase.
  QString icon(const QString& name) { return iconUrl(dataDir_.filePath(name)); }

  // A message that is not JSON parses to an empty object, and its event never matches.
  QList<QJsonObject> clicks(const QString& event) const {
    QList<QJsonObject> found;
    for (const QString& m : messages_) {
      const QJsonObject o = QJsonDocument::fromJson(m.toUtf8()).object();
      if (o.value("event").toString() == event) {
        found << o;
      }
    }
    return found;
  }

  // Holds the icon pictures for this run.
  QTemporaryDir dataDir_;
  StubMapServer* server_ = nullptr;
  TMapViewer* viewer_ = nullptr;
  // Every page message received since the last init().
  QStringList messages_;
  // Counts ft_ready messages for the whole run; it is never reset.
  int readyCount_ = 0;
};

int main(int argc, char* argv[]) {
  // As the program does: the browser engine shares the application's graphics contexts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  MapViewerTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "mapviewer_test.moc"
