/*
 * Tests the three task writers, the .xctsk JSON file, the XCTSK QR text and the .tsk XML file,
 * against one fixed task. Some checks compare exact output and others check escaping, the height
 * range and longitudes of ±180. lasham() builds the base task and awkward() edits two of its
 * points, so each test starts from a fresh copy. Many tests read the output back through
 * readXctskJson, readXctskText or readTsk, so writers and readers are checked to agree. The last
 * tests check the degree formatting and escaping helpers directly.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QXmlStreamReader>

#include "exchange/exchangetext.h"
#include "exchange/polyline.h"
#include "exchange/tskreader.h"
#include "exchange/tskwriter.h"
#include "exchange/xctskreader.h"
#include "exchange/xctskwriter.h"

using namespace vantari;

// Lets QTest data columns and QFETCH hold std::optional<int>, which the height rows need.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Positional brace initialisation, so the argument order must follow ExchangePoint's member order.
ExchangePoint point(const QString& name, const QString& description, double lat, double lon,
                    std::optional<int> altitude, int radius) {
  return {name, description, lat, lon, altitude, radius};
}

// The worked task: take-off and start at Lasham, Didcot, Membury, finish at Lasham.
ExchangeTask lasham() {
  ExchangeTask task;
  // The take-off is held apart from the course; the expected output writes it into the .xctsk but
  // leaves it out of the .tsk file.
  task.takeoff = point("Lasham", "Take-off", 51.18694, -1.0325, 188, 400);
  // The first course point is the start and the last is the finish. The two middle points have
  // empty descriptions, and the expected .xctsk then has no "description" key at all.
  task.course = {point("Lasham", "Start", 51.18694, -1.0325, 188, 500),
                 point("Didcot", "", 51.6236, -1.2674, 60, 500),
                 point("Membury", "", 51.4756, -1.5661, 170, 500),
                 point("Lasham", "Finish", 51.18694, -1.0325, 188, 1000)};
  return task;
}

ExchangeTimes lashamTimes() {
  ExchangeTimes times;
  // A single start gate, written as sss.timeGates in the file and as s.g in the QR text.
  times.startGates = {"11:00:00Z"};
  times.deadline = "17:00:00Z";
  return times;
}

// Mixes JSON-special characters (quote, backslash) and XML-special ones (quote, &, <, >) with
// non-ASCII letters, so each writer's escaping and each reader's unescaping is exercised.
const QString kAwkward =
    QString::fromUtf8("M\u00fchlh\u00e4user \"Ost\" & <S\u00fcd> \\ \u0141\u00f3d\u017a");

ExchangeTask awkward() {
  ExchangeTask task = lasham();
  // course[1] is Didcot: turnpoints[2] in the .xctsk, where the take-off sits at 0, and t[1] in
  // the QR text, which leaves the take-off out by default.
  task.course[1].name = kAwkward;
  // A tab and a newline must come out as the JSON escapes \t and \n.
  task.course[2].description = "a\tb\nc";
  return task;
}

}  // namespace

class ExchangeWritersTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The comparison is byte for byte, so key order, number format and the one-turnpoint-per-line
  // layout are all fixed by this string.
  void xctskFileAsTheWorkedExample() {
    const QByteArray expected =
        "{\"taskType\":\"CLASSIC\",\"version\":1,\"earthModel\":\"WGS84\",\"turnpoints\":[\n"
        "{\"type\":\"TAKEOFF\",\"radius\":400,\"waypoint\":{\"name\":\"Lasham\",\"description\":"
        "\"Take-off\",\"lat\":51.18694,\"lon\":-1.0325,\"altSmoothed\":188}},\n"
        "{\"type\":\"SSS\",\"radius\":500,\"waypoint\":{\"name\":\"Lasham\",\"description\":"
        "\"Start\",\"lat\":51.18694,\"lon\":-1.0325,\"altSmoothed\":188}},\n"
        "{\"radius\":500,\"waypoint\":{\"name\":\"Didcot\",\"lat\":51.6236,\"lon\":-1.2674,"
        "\"altSmoothed\":60}},\n"
        "{\"radius\":500,\"waypoint\":{\"name\":\"Membury\",\"lat\":51.4756,\"lon\":-1.5661,"
        "\"altSmoothed\":170}},\n"
        "{\"type\":\"ESS\",\"radius\":1000,\"waypoint\":{\"name\":\"Lasham\",\"description\":"
        "\"Finish\",\"lat\":51.18694,\"lon\":-1.0325,\"altSmoothed\":188}}\n"
        "],\"sss\":{\"type\":\"ELAPSED-TIME\",\"direction\":\"EXIT\",\"timeGates\":"
        "[\"11:00:00Z\"]},\"goal\":{\"type\":\"CYLINDER\",\"deadline\":\"17:00:00Z\"}}\n";
    QCOMPARE(xctskFile(lasham(), lashamTimes()), expected);
  }

  // Without times the file has no "sss" key, yet the goal is still written as CYLINDER; 5
  // turnpoints means the take-off plus the 4 course points.
  void xctskFileWithoutTimesIsValidJson() {
    const QByteArray file = xctskFile(lasham());
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(file, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(!root.contains("sss"));
    QCOMPARE(root["goal"].toObject()["type"].toString(), QString("CYLINDER"));
    QCOMPARE(root["turnpoints"].toArray().size(), 5);
  }

  // The QR text is "XCTSK:" followed by compact version-2 JSON. Each point's numbers are packed
  // into "z" as polyline text, and "t" 2 and 3 mark the start and the finish. Passing true as the
  // third argument keeps the take-off in.
  void qrTextAsTheWorkedExample() {
    const QString expected =
        "XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":[{\"z\":\"bthEkmlwHwJ_X\",\"n\":"
        "\"Lasham\",\"d\":\"Take-off\"},{\"z\":\"bthEkmlwHwJg^\",\"n\":\"Lasham\",\"d\":\"Start\","
        "\"t\":2},{\"z\":\"fpvFovazHwBg^\",\"n\":\"Didcot\"},{\"z\":\"b{pHoydyHsIg^\",\"n\":"
        "\"Membury\"},{\"z\":\"bthEkmlwHwJo}@\",\"n\":\"Lasham\",\"d\":\"Finish\",\"t\":3}],\"s\":"
        "{\"g\":[\"11:00:00Z\"],\"d\":2,\"t\":2},\"g\":{\"d\":\"17:00:00Z\",\"t\":2}}";
    // Pins the length at 339 characters, so any change in how compactly the text is written shows
    // up here.
    QCOMPARE(expected.size(), 339);
    QCOMPARE(xctskQrText(lasham(), lashamTimes(), true), expected);
  }

  // By default the take-off is left out, so the first entry is the start. With no times, neither
  // "s" nor "g" appears.
  void qrTextLeavesTheTakeoffOut() {
    const QString text = xctskQrText(lasham());
    QVERIFY(
        text.startsWith("XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":[{\"z\":"
                        "\"bthEkmlwHwJg^\",\"n\":\"Lasham\",\"d\":\"Start\",\"t\":2}"));
    // mid(6) drops the six-character "XCTSK:" prefix before the JSON is parsed.
    const QJsonObject root = QJsonDocument::fromJson(text.mid(6).toUtf8()).object();
    QCOMPARE(root["t"].toArray().size(), 4);
    QVERIFY(!root.contains("s"));
    QVERIFY(!root.contains("g"));
  }

  // In the .tsk the take-off is absent. The start's 500 m point comes out as a Line zone of length
  // 1000, the turnpoints as cylinders of radius 500 and the finish as a cylinder of radius 1000.
  void tskFileAsTheWorkedExample() {
    const QByteArray expected =
        "<Task type=\"RT\">\n"
        " <Point type=\"Start\"><Waypoint name=\"Lasham\" altitude=\"188\"><Location "
        "latitude=\"51.18694\" longitude=\"-1.0325\"/></Waypoint><ObservationZone type=\"Line\" "
        "length=\"1000\"/></Point>\n"
        " <Point type=\"Turn\"><Waypoint name=\"Didcot\" altitude=\"60\"><Location "
        "latitude=\"51.6236\" longitude=\"-1.2674\"/></Waypoint><ObservationZone "
        "type=\"Cylinder\" radius=\"500\"/></Point>\n"
        " <Point type=\"Turn\"><Waypoint name=\"Membury\" altitude=\"170\"><Location "
        "latitude=\"51.4756\" longitude=\"-1.5661\"/></Waypoint><ObservationZone "
        "type=\"Cylinder\" radius=\"500\"/></Point>\n"
        " <Point type=\"Finish\"><Waypoint name=\"Lasham\" altitude=\"188\"><Location "
        "latitude=\"51.18694\" longitude=\"-1.0325\"/></Waypoint><ObservationZone "
        "type=\"Cylinder\" radius=\"1000\"/></Point>\n"
        "</Task>\n";
    QCOMPARE(tskFile(lasham()), expected);
  }

  // Quotes, &, <, a backslash and letters beyond ASCII come back as they went in.
  void namesAreEscapedForEachFormat() {
    const ExchangeTask task = awkward();

    const QJsonObject file = QJsonDocument::fromJson(xctskFile(task)).object();
    const QJsonArray points = file["turnpoints"].toArray();
    QCOMPARE(points.at(2).toObject()["waypoint"].toObject()["name"].toString(), kAwkward);
    QCOMPARE(points.at(3).toObject()["waypoint"].toObject()["description"].toString(),
             QString("a\tb\nc"));
    // Checks the raw bytes as well, since parsing alone would not show which escape form was
    // written.
    QVERIFY(xctskFile(task).contains("\"a\\tb\\nc\""));

    const QString qr = xctskQrText(task);
    // The QR text escapes the quote and the backslash but leaves &, < and the non-ASCII letters as
    // they are.
    QVERIFY(
        qr.contains(QString::fromUtf8("\"M\u00fchlh\u00e4user \\\"Ost\\\" & <S\u00fcd> \\\\ ")));
    const QJsonObject qrRoot = QJsonDocument::fromJson(qr.mid(6).toUtf8()).object();
    QCOMPARE(qrRoot["t"].toArray().at(1).toObject()["n"].toString(), kAwkward);

    const QByteArray tsk = tskFile(task);
    // The .tsk writes the quote, &, < and > as entities, while the backslash and the non-ASCII
    // letters stay literal.
    QVERIFY(tsk.contains(QString::fromUtf8("name=\"M\u00fchlh\u00e4user &quot;Ost&quot; &amp; "
                                           "&lt;S\u00fcd&gt; \\ \u0141\u00f3d\u017a\"")
                             .toUtf8()));
    // Reading with QXmlStreamReader proves the file is well-formed and that the decoded name
    // matches. Index 1 is Didcot because the start is the first Waypoint.
    QXmlStreamReader xml(tsk);
    QStringList names;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("Waypoint"))
        names << xml.attributes().value("name").toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(names.value(1), kAwkward);
  }

  // Heights other instruments refuse, and unknown ones, are left out of the .xctsk and .tsk
  // files; the QR code, which requires a number, carries 0. The program's readers take back
  // what its writers wrote.
  void heightsWithinWhatOtherInstrumentsTake_data() {
    // Heights from -1000 to 9000 m inclusive are written as they are; -1001, 9001 and a missing
    // height all become no height.
    QTest::addColumn<std::optional<int>>("height");
    QTest::addColumn<std::optional<int>>("written");
    QTest::newRow("-1001 m") << std::optional<int>(-1001) << std::optional<int>();
    QTest::newRow("-1000 m") << std::optional<int>(-1000) << std::optional<int>(-1000);
    QTest::newRow("512 m") << std::optional<int>(512) << std::optional<int>(512);
    QTest::newRow("9000 m") << std::optional<int>(9000) << std::optional<int>(9000);
    QTest::newRow("9001 m") << std::optional<int>(9001) << std::optional<int>();
    QTest::newRow("missing") << std::optional<int>() << std::optional<int>();
  }
  void heightsWithinWhatOtherInstrumentsTake() {
    QFETCH(std::optional<int>, height);
    QFETCH(std::optional<int>, written);
    ExchangeTask task = lasham();
    task.course[1].altitude = height;

    const QByteArray file = xctskFile(task);
    const QJsonObject waypoint = QJsonDocument::fromJson(file)
                                     .object()["turnpoints"]
                                     .toArray()
                                     .at(2)
                                     .toObject()["waypoint"]
                                     .toObject();
    // The key is present only when a height is written. A missing key reads as 0 through toInt,
    // which matches value_or(0).
    QCOMPARE(waypoint.contains("altSmoothed"), written.has_value());
    QCOMPARE(waypoint["altSmoothed"].toInt(), written.value_or(0));
    const ExchangeRead fileRead = readXctskJson(file, "t.xctsk");
    QVERIFY2(fileRead.task, qPrintable(fileRead.error));
    // The .xctsk reader gives back the same optional, so a height left out reads back as no
    // height.
    QCOMPARE(fileRead.task->course.at(1).altitude, written);

    const QString qr = xctskQrText(task);
    const QString z = QJsonDocument::fromJson(qr.mid(6).toUtf8())
                          .object()["t"]
                          .toArray()
                          .at(1)
                          .toObject()["z"]
                          .toString();
    // Element 2 of the decoded list is the height, after longitude and latitude; a height that is
    // left out is encoded as 0.
    QCOMPARE(decodePolyline(z)->at(2), qint64(written.value_or(0)));
    const ExchangeRead qrRead = readXctskText(qr, "qr");
    QVERIFY2(qrRead.task, qPrintable(qrRead.error));
    // The QR reader yields 0 rather than no height, because the QR text always carries a number.
    QCOMPARE(qrRead.task->course.at(1).altitude, written.value_or(0));

    const QByteArray tsk = tskFile(task);
    // Takes a 40-byte window starting at Didcot's name attribute; the altitude attribute, when
    // written, follows the name inside that window.
    const QByteArray didcot = tsk.mid(tsk.indexOf("name=\"Didcot\""), 40);
    QCOMPARE(didcot.contains("altitude="), written.has_value());
    const ExchangeRead tskRead = readTsk(tsk, "t.tsk");
    QVERIFY2(tskRead.task, qPrintable(tskRead.error));
    // The .tsk reader also gives back no height when the attribute was left out.
    QCOMPARE(tskRead.task->course.at(1).altitude, written);
  }

  // Characters XML cannot hold (U+FFFE, U+FFFF, control characters) are left out of a .tsk
  // name, so that the file stays well-formed and reads back; a point at longitude 180 is
  // written and read back in every format.
  void tskStaysWellFormedAndLongitude180Travels() {
    ExchangeTask task = lasham();
    // Puts U+FFFE, U+FFFF and U+0001 between the letters; the reader must return plain "Didcot"
    // once the writer has dropped them.
    task.course[1].name =
        QString("Did") + QChar(0xfffe) + "c" + QChar(0xffff) + "o" + QChar(0x01) + "t";
    // Membury goes to +180 and the finish to -180, the two ends of the longitude range.
    task.course[2].lon = 180.0;
    task.course[3].lon = -180.0;
    const ExchangeRead tsk = readTsk(tskFile(task), "t.tsk");
    QVERIFY2(tsk.task, qPrintable(tsk.error));
    QCOMPARE(tsk.task->course.at(1).name, QString("Didcot"));
    QCOMPARE(tsk.task->course.at(2).lon, 180.0);
    QCOMPARE(tsk.task->course.at(3).lon, -180.0);
    const ExchangeRead file = readXctskJson(xctskFile(task), "t.xctsk");
    QVERIFY2(file.task, qPrintable(file.error));
    QCOMPARE(file.task->course.at(2).lon, 180.0);
    const ExchangeRead qr = readXctskText(xctskQrText(task), "qr");
    QVERIFY2(qr.task, qPrintable(qr.error));
    QCOMPARE(qr.task->course.at(2).lon, 180.0);
    QCOMPARE(qr.task->course.at(3).lon, -180.0);
  }

  void degreesKeepFiveDecimals_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    // Degrees keep up to five decimals and drop trailing zeros, as the "trailing zero" and "whole"
    // rows show.
    QTest::newRow("five") << 51.18694 << "51.18694";
    QTest::newRow("trailing zero") << -1.0325 << "-1.0325";
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("rounded up") << 48.632001 << "48.632";
    // -0.000004 rounds to zero and prints "0", with no minus sign.
    QTest::newRow("small west") << -0.000004 << "0";
    // -0.00001 sits exactly on the fifth decimal, so it keeps its value and its sign.
    QTest::newRow("just west") << -0.00001 << "-0.00001";
  }
  void degreesKeepFiveDecimals() {
    QFETCH(double, degrees);
    QFETCH(QString, text);
    QCOMPARE(degreesText(degrees), text);
  }

  void xmlLeavesOutWhatItCannotHold() {
    QCOMPARE(xmlEscaped(QString("a") + QChar(0x01) + "b'"), QString("ab&apos;"));
    QCOMPARE(jsonQuoted(QString("a") + QChar(0x01)), QString("\"a\\u0001\""));
  }
};

// Builds main() without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(ExchangeWritersTest)
#include "exchangewriters_test.moc"
