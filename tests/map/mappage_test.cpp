// The map page's rules without a browser: quoting, filter patterns, the format step, the page
// script's shape, the script calls, icons as data URLs, the addresses and the error log.
#include <QtTest>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "map/icondataurl.h"
#include "map/mapaddresses.h"
#include "map/maplog.h"
#include "map/pageformat.h"
#include "map/pagescript.h"
#include "map/scriptcalls.h"

using namespace vantari;

class MapPageTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void jsStringLiteral_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "abc"
                           << "\"abc\"";
    // Backslash goes first, so the backslashes added for quotes and line ends are not doubled
    // again. CR LF, lone LF and lone CR each become \n. "%" is doubled so that the format step
    // later turns it back into one: a\b"c CR LF d LF e CR f%g becomes "a\\b\"c\nd\ne\nf%%g".
    QTest::newRow("backslash, quote, line ends, percent in that order")
        << "a\\b\"c\r\nd\ne\rf%g"
        << "\"a\\\\b\\\"c\\nd\\ne\\nf%%g\"";
    // Two CR LF pairs give two \n, not four.
    QTest::newRow("CR LF is one line end") << "\r\n\r\n"
                                           << "\"\\n\\n\"";
    // "</" becomes "<\/", so the literal cannot close a script element around it.
    QTest::newRow("no end of script element") << "x</script>y"
                                              << "\"x<\\/script>y\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
  }
  void jsStringLiteral() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(JsStringLiteral(text), expected);
  }

  // "50%" becomes "\"50%%\"", and FormatPage with no arguments turns %% back into one sign.
  void jsStringLiteralThroughFormatStep() {
    // The page goes through the format step: one "%" comes out.
    QCOMPARE(FormatPage(JsStringLiteral("50%"), {}), QString("\"50%\""));
  }

  void hostPattern_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tile template") << "https://tile.openstreetmap.org/{z}/{x}/{y}.png"
                                   << "https://tile.openstreetmap.org/*";
    QTest::newRow("subdomain placeholder") << "https://{s}.tile.example.org/{z}/{x}/{y}.png"
                                           << "https://*.tile.example.org/*";
    QTest::newRow("no path") << "http://127.0.0.1:8080"
                             << "http://127.0.0.1:8080/*";
    // Without a scheme there is no pattern at all.
    QTest::newRow("no scheme") << "tile.openstreetmap.org/{z}/{x}/{y}.png"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void hostPattern() {
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QCOMPARE(HostPattern(url), expected);
  }

  // "%n:s" and "%n:d" are replaced by argument n, counted from 0. With a, b, 7 and 'm' at 1, 2, 3
  // and 13, "%1:s,%2:s z%3:d %13:s" becomes "a,b z7 'm'".
  void formatPage_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numbered arguments") << "%1:s,%2:s z%3:d %13:s"
                                        << "a,b z7 'm'";
    QTest::newRow("doubled percent") << "width: 100%%;"
                                     << "width: 100%;";
    // The doubled sign is taken first, so "%%1:s" yields the literal "%1:s" and not a sign
    // followed by argument 1.
    QTest::newRow("doubled percent before a digit") << "%%1:s"
                                                    << "%1:s";
    // Index 20 lies beyond the 14 arguments, so the text is left as it is.
    QTest::newRow("argument out of range stays") << "%20:s"
                                                 << "%20:s";
    QTest::newRow("lone percent stays") << "5% off, %x"
                                        << "5% off, %x";
    // Argument 0 is itself "%1:s" and comes out as is, so substituted text is never scanned again.
    QTest::newRow("argument text is not formatted again") << "%0:s"
                                                          << "%1:s";
  }
  void formatPage() {
    QFETCH(QString, document);
    QFETCH(QString, expected);
    // Fourteen entries make indices 0 to 13 valid; the ones not set stay empty.
    QStringList arguments(14);
    arguments[0] = "%1:s";
    arguments[1] = "a";
    arguments[2] = "b";
    arguments[3] = "7";
    arguments[13] = "'m'";
    QCOMPARE(FormatPage(document, arguments), expected);
  }

  void pageScriptLinesAndOrder() {
    MapAddresses a = DefaultMapAddresses();
    // The "%" in the tile URL must come out doubled on the first line, because the script later
    // passes through the format step.
    a.TileUrlTemplate = "http://t/{z}/{x}/{y}.png?k=50%";
    const QString script = BuildPageScript(a);
    // Lines end in CR LF; the final one means the split's last element is empty.
    QVERIFY(script.endsWith("\r\n"));
    const QStringList lines = script.split("\r\n");
    QCOMPARE(lines[0], QString("var ExtTileUrl = \"http://t/{z}/{x}/{y}.png?k=50%%\";"));
    QVERIFY(lines[1].startsWith("var ExtTileAttribution = \"&copy; <a href="));
    // Two comment lines sit between the attribution and the variables.
    QVERIFY(lines[2].startsWith("//") && lines[3].startsWith("//"));
    QCOMPARE(lines.mid(4, 4),
             QStringList({"var ExtGen = 0;", "var ExtFlightPath = null;",
                          "var ExtCoordsHandler = null;", "var ExtCoordsPopup = null;"}));
    QVERIFY(script.contains("leaflet.css\""));
    QVERIFY(script.contains("leaflet.js\""));
    // Every definition that starts a line with "function name(" must appear exactly in this order,
    // with none missing and none added.
    const QStringList order = {"ExtPost",
                               "ExtEsc",
                               "initialize",
                               "PutMarker",
                               "ClearMarkers",
                               "HideMarkers",
                               "ShowMarkers",
                               "GotoLatLng",
                               "SetZoom",
                               "codeAddress",
                               "Traffic",
                               "Bicycling",
                               "StreetViewControl",
                               "zoomControl",
                               "mapTypeControl",
                               "fullscreenControl",
                               "SetMapShowDirectionsPanel",
                               "ExtGetFlightPath",
                               "ExtPolyAdd",
                               "ExtPolyClear",
                               "ClearPolylines",
                               "ExtPutIconMarker",
                               "ExtConvertDecDeg2",
                               "ExtCoordsOn",
                               "ExtCoordsOff",
                               "ExtAirspaceShow",
                               "ExtAirspaceVisible",
                               "ExtAirspaceClear",
                               "ExtCenterMap"};
    QStringList defined;
    // Static, so the expression is compiled once.
    static const QRegularExpression function("^function (\\w+)\\(");
    for (const QString& line : lines) {
      const auto m = function.match(line);
      if (m.hasMatch()) {
        defined << m.captured(1);
      }
    }
    QCOMPARE(defined, order);
  }

  void pageScriptPercentSigns() {
    // Only the placeholders of initialize and doubled signs; formatting leaves no placeholder.
    const QString script = BuildPageScript(DefaultMapAddresses());
    QString rest = script;
    // Each placeholder occurs exactly once. Removing it leaves only the signs that are not
    // placeholders for the check below.
    for (const char* p : {"%1:s", "%2:s", "%3:d", "%13:s", "%15:s"}) {
      QCOMPARE(rest.count(p), 1);
      rest.remove(p);
    }
    // Once the doubled signs are removed too, any "%" left would be a stray sign.
    QVERIFY(!rest.remove("%%").contains('%'));
    // Eighteen arguments reach index 15, the highest placeholder, so every placeholder has a
    // value.
    QStringList arguments(18, "0");
    const QString formatted = FormatPage(script, arguments);
    QVERIFY(!formatted.contains(QRegularExpression("%\\d+:[sd]")));
  }

  void scriptCalls() {
    // Arguments go in unchanged, joined by ", "; quoting is the caller's task, as with the 'T'
    // argument.
    QCOMPARE(PolyAddCall("51.13050", "-4.12083"), QString("ExtPolyAdd(51.13050, -4.12083)"));
    QCOMPARE(IconMarkerCall("1.5", "2.5", "'T'", "'data:x'", "4000"),
             QString("ExtPutIconMarker(1.5, 2.5, 'T', 'data:x', 4000)"));
    QCOMPARE(CoordsCall(true), QString("ExtCoordsOn()"));
    QCOMPARE(CoordsCall(false), QString("ExtCoordsOff()"));
  }

  void centerCall() {
    const TLocArray task = {{"", ""}, {"51.13050", "4.12083"}, {"51.20000", "4.30000"}, {"", ""}};
    // Entries with empty coordinates, here the first and last, are skipped.
    QCOMPARE(CenterListText(task), QString("[51.13050,4.12083],[51.20000,4.30000]"));
    QCOMPARE(CenterCall(task), QString("ExtCenterMap([[51.13050,4.12083],[51.20000,4.30000]])"));
    // If no entry has both coordinates, the result is an empty string rather than a call with an
    // empty list.
    QCOMPARE(CenterCall({{"", "4.1"}, {"", ""}}), QString());
    QCOMPARE(CenterCall({}), QString());
  }

  void singleQuoted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Ulm"
                           << "'Ulm'";
    // Backslash and single quote are escaped; a double quote stays as it is.
    QTest::newRow("quotes and backslash") << "a'b\"c\\d"
                                          << "'a\\'b\"c\\\\d'";
    QTest::newRow("line ends") << "a\r\nb"
                               << "'a\\r\\nb'";
    // "<" is written as \x3c, so "</script>" cannot end a surrounding script element.
    QTest::newRow("end of script") << "</script>"
                                   << "'\\x3c/script>'";
  }
  void singleQuoted() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SingleQuoted(text), expected);
    // SingleQuotedValue must undo SingleQuoted for every row.
    QCOMPARE(SingleQuotedValue(expected), text);
  }

  void singleQuotedValueUndoesDoubledQuotes() {
    // A doubled quote inside the value reads as one, and text not wrapped in quotes gives an empty
    // string.
    QCOMPARE(SingleQuotedValue("'file:///o''brien/a.png'"), QString("file:///o'brien/a.png"));
    QCOMPARE(SingleQuotedValue("no quotes"), QString());
  }

  // The media type follows the extension regardless of case; .bmp is given image/png.
  void iconToDataUrl_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mediaType");
    QTest::newRow("png") << "blueS.png"
                         << "image/png";
    QTest::newRow("JPG in capitals") << "ICON.JPG"
                                     << "image/jpeg";
    QTest::newRow("jpeg") << "a.jpeg"
                          << "image/jpeg";
    QTest::newRow("gif") << "a.gif"
                         << "image/gif";
    QTest::newRow("bmp counts as png") << "icon.bmp"
                                       << "image/png";
    QTest::newRow("blank written %20") << "with blank.png"
                                       << "image/png";
  }
  void iconToDataUrl() {
    QFETCH(QString, file);
    QFETCH(QString, mediaType);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The content need not be a real image: the bytes go into the URL as Base64 unchanged.
    f.write("\x89PNG-bytes");
    f.close();
    TIconDataUrlCache cache;
    // FullyEncoded writes the blank as %20, which must be decoded to find the file.
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    const QString expected =
        "'data:" + mediaType + ";base64," + QByteArray("\x89PNG-bytes").toBase64() + "'";
    QCOMPARE(cache.IconToDataUrl(SingleQuoted(url)), expected);
    // The second call comes from the cache, even with the file gone.
    QVERIFY(QFile::remove(path));
    QCOMPARE(cache.IconToDataUrl(SingleQuoted(url)), expected);
    QCOMPARE(cache.FilesRead(), 1);
  }

  // Each of these is returned unchanged without reading any file.
  void iconToDataUrlLeavesOtherInputAlone_data() {
    QTest::addColumn<QString>("icon");
    QTest::newRow("not quoted") << "file:///tmp/a.png";
    QTest::newRow("one quote") << "'";
    QTest::newRow("not a file URL") << "'https://example.org/a.png'";
    QTest::newRow("missing file") << "'file:///nonexistent/vantari/a.png'";
    // The path exists but names a folder, not a file.
    QTest::newRow("a folder") << "'file:///tmp'";
  }
  void iconToDataUrlLeavesOtherInputAlone() {
    QFETCH(QString, icon);
    TIconDataUrlCache cache;
    QCOMPARE(cache.IconToDataUrl(icon), icon);
    QCOMPARE(cache.FilesRead(), 0);
  }

  void addressesFromEnvironment() {
    qputenv("VANTARI_TILE_URL", "http://127.0.0.1:9/t/{z}/{x}/{y}.png");
    qputenv("VANTARI_LEAFLET_BASE", "http://127.0.0.1:9/leaflet");
    // Set but empty, to show that an empty value does not count as an override.
    qputenv("VANTARI_GEOCODE_URL", "");
    const MapAddresses a = MapAddressesFromEnvironment();
    // Unset right after reading, so no later test sees these variables.
    qunsetenv("VANTARI_TILE_URL");
    qunsetenv("VANTARI_LEAFLET_BASE");
    qunsetenv("VANTARI_GEOCODE_URL");
    QCOMPARE(a.TileUrlTemplate, QString("http://127.0.0.1:9/t/{z}/{x}/{y}.png"));
    // "/leaflet.css" and "/leaflet.js" are appended to the base.
    QCOMPARE(a.LeafletCssUrl, QString("http://127.0.0.1:9/leaflet/leaflet.css"));
    QCOMPARE(a.LeafletJsUrl, QString("http://127.0.0.1:9/leaflet/leaflet.js"));
    // An empty override keeps the public default.
    QCOMPARE(a.GeocodeUrl, DefaultMapAddresses().GeocodeUrl);
    // By default the page takes the Leaflet shipped with the program, under its own scheme.
    QCOMPARE(DefaultMapAddresses().LeafletJsUrl, QString("vantari-leaflet:/leaflet.js"));
    QCOMPARE(DefaultMapAddresses().LeafletCssUrl, QString("vantari-leaflet:/leaflet.css"));
    QVERIFY(DefaultMapAddresses().TileUrlTemplate.endsWith("/{z}/{x}/{y}.png"));
    QVERIFY(DefaultMapAddresses().GeocodeUrl.endsWith("/search"));
    QVERIFY(DefaultMapAddresses().MapUserAgent.startsWith("Vantari/8.3.2 ("));
  }

  void logMapError() {
    QTemporaryDir dir;
    // The log goes into the folder named by TMPDIR, and MapLogPath follows it.
    qputenv("TMPDIR", dir.path().toUtf8());
    QCOMPARE(MapLogPath(), dir.filePath("Vantari_map.log"));
    LogMapError("WebResourceRequested", "std::runtime_error", QString::fromUtf8("bad ü"));
    LogMapError("WebResourceRequested", "E", "second");
    QFile f(MapLogPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    // Both entries end in CR LF, so splitting on '\n' gives three parts, the last one empty.
    QCOMPARE(lines.size(), 3);
    // Timestamp, two blanks, the source, ": ", the error type, ": ", the message in UTF-8, then
    // CR.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  WebResourceRequested: "
                               "std::runtime_error: bad \xc3\xbc\r$")
                .match(QString::fromUtf8(lines[0]))
                .hasMatch());
    QVERIFY(lines[1].endsWith("E: second\r"));
    f.close();

    // A file that begins with a UTF-16 byte-order mark stays UTF-16.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Leaves only a UTF-16LE byte-order mark, so the next entry is appended in UTF-16LE.
    f.write("\xff\xfe");
    f.close();
    LogMapError("c", "E", "m");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QStringDecoder(QStringConverter::Utf16LE).decode(f.readAll().mid(2));
    QVERIFY(text.endsWith("  c: E: m\r\n"));

    // A temporary folder that does not exist: no log, and none in the current folder either.
    const QString current = QDir::currentPath();
    // Working from dir makes any log written relative to the current folder land where the final
    // check looks.
    QVERIFY(QDir::setCurrent(dir.path()));
    // Removed so that its absence afterwards can only come from the last call.
    QVERIFY(QFile::remove(MapLogPath()));
    qputenv("TMPDIR", "/nonexistent/vantari");
    LogMapError("c", "E", "m");
    qunsetenv("TMPDIR");
    // Folder and TMPDIR are restored before the check, so later tests run as before.
    QVERIFY(QDir::setCurrent(current));
    QVERIFY(!QFile::exists(dir.filePath("Vantari_map.log")));
  }
};

// Starts without a GUI application, since none of these tests needs a window.
QTEST_GUILESS_MAIN(MapPageTest)
#include "mappage_test.moc"
