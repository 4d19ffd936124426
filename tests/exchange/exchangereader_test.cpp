// The task readers: the worked examples of the three formats read and matched against a small
// CUP file holding their points, a CUP file's task section, and inputs refused with a reason
// that names the input, the position and what was expected there.
#include <QTemporaryDir>
#include <QTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "exchange/cuptaskreader.h"
#include "exchange/exchangereader.h"
#include "exchange/tskreader.h"
#include "exchange/xctskreader.h"
#include "support/testfiles.h"
#include "taskimport/taskmatch.h"

using namespace vantari;

namespace {

// Reads a test fixture as raw bytes, so decoding is left to the reader under test.
QByteArray fixture(const QString& name) {
  return test::readFile(test::fixturePath(name));
}

// The fixture CUP file as the import step takes it: decoded to text lines, then normalised.
QStringList lashamCupLines() {
  return normaliseCupLines(decodeTextFile(fixture("Lasham.cup")).lines);
}

// Point names in course order, so a course can be compared as one list.
QStringList names(const QList<ExchangePoint>& points) {
  QStringList out;
  for (const ExchangePoint& p : points)
    out.append(p.name);
  return out;
}

// The worked task: take-off, start, Didcot, Membury, finish, landing.
QStringList lashamSelection(const QString& home) {
  const QString lasham = QStringLiteral("LASHAM, Lasham");
  // With no home field both ends default to Lasham; a home of "BENSON, Benson" gives "BENSON,
  // Benson TAKE OFF" first and "BENSON, Benson LANDING" last.
  const QString takeoff = home.isEmpty() ? lasham : home;
  return {takeoff + " TAKE OFF", lasham + " START",  "DIDCOT, Didcot",
          "MEMBUR, Membury",     lasham + " FINISH", takeoff + " LANDING"};
}

// A version 1 task whose first turnpoint A has radius 500 and altSmoothed 400; %1 takes the
// turnpoints after it, each followed by the closing brackets.
const QString kXctskV1Body = QStringLiteral(
    "{\"taskType\":\"CLASSIC\",\"version\":1,\"turnpoints\":["
    "{\"radius\":500,\"waypoint\":{\"name\":\"A\",\"lat\":48.1,\"lon\":9.1,\"altSmoothed\":400}},"
    "%1]}");
// A point with neither radius nor altitude, to show the defaults.
const QString kSecondPoint =
    QStringLiteral("{\"radius\":500,\"waypoint\":{\"name\":\"B\",\"lat\":48.2,\"lon\":9.2}}");

}  // namespace

class ExchangeReaderTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // One task in three formats: only the .tsk form has no take-off, and each course has 500 m radii
  // before a 1000 m goal.
  void workedExamples_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("hasTakeoff");
    QTest::addColumn<QList<int>>("radii");
    QTest::newRow(".xctsk version 1") << "Lasham.xctsk" << true << QList<int>{500, 500, 500, 1000};
    QTest::newRow("QR text") << "Lasham-qr.txt" << true << QList<int>{500, 500, 500, 1000};
    QTest::newRow(".tsk") << "Lasham.tsk" << false << QList<int>{500, 500, 500, 1000};
  }
  void workedExamples() {
    QFETCH(QString, file);
    QFETCH(bool, hasTakeoff);
    QFETCH(QList<int>, radii);
    // exchangeFileKind picks the format from the fixture's name; the last argument is the name the
    // reader puts in errors.
    const ExchangeRead read =
        readExchangeTask(fixture(file), exchangeFileKind(file), QStringLiteral("worked"));
    QVERIFY2(read.task, qPrintable(read.error));
    const ExchangeTask& task = *read.task;
    QCOMPARE(task.takeoff.has_value(), hasTakeoff);
    if (hasTakeoff) {
      QCOMPARE(task.takeoff->name, QString("Lasham"));
      QCOMPARE(task.takeoff->radius, 400);
      QCOMPARE(task.takeoff->altitude, 188);
    }
    QCOMPARE(names(task.course), QStringList({"Lasham", "Didcot", "Membury", "Lasham"}));
    QList<int> gotRadii;
    for (const ExchangePoint& p : task.course)
      gotRadii.append(p.radius);
    QCOMPARE(gotRadii, radii);
    // Index 1 is Didcot, whose coordinates and altitude come out exactly the same from every
    // format.
    QCOMPARE(task.course.at(1).lat, 51.6236);
    QCOMPARE(task.course.at(1).lon, -1.2674);
    QCOMPARE(task.course.at(1).altitude, 60);
    // Against the CUP file holding the points: the selection "Use" would make, with the
    // take-off, else the home field, else the first point; landing the task's own take-off,
    // else the home field, else the first point. Every point matched by its name.
    for (const QString& home : {QString(), QStringLiteral("BENSON, Benson")}) {
      // Both an empty home and a home other than Lasham must leave no point missing and none
      // matched by position only.
      const TaskImport imported = importTask(task, lashamCupLines(), home);
      QVERIFY(imported.missing.isEmpty());
      QVERIFY(imported.byPosition.isEmpty());
      QStringList expected = lashamSelection(home);
      if (hasTakeoff) {  // the task's own take-off before the home field, at both ends
        expected.first() = QStringLiteral("LASHAM, Lasham TAKE OFF");
        expected.last() = QStringLiteral("LASHAM, Lasham LANDING");
      }
      QCOMPARE(imported.selection, expected);
    }
  }

  // A .xctsk file may hold the compact form, or the QR text itself.
  void xctskFileInOtherForms() {
    const QByteArray qr = fixture("Lasham-qr.txt");
    const ExchangeRead asText = readExchangeTask(qr, ExchangeFileKind::Xctsk, "t.xctsk");
    QVERIFY2(asText.task, qPrintable(asText.error));
    // mid(6) drops the six-character "XCTSK:" prefix, leaving the compact JSON, which must read to
    // the same task as the full QR text.
    const ExchangeRead compact = readExchangeTask(qr.mid(6), ExchangeFileKind::Xctsk, "t.xctsk");
    QVERIFY2(compact.task, qPrintable(compact.error));
    QCOMPARE(*compact.task, *asText.task);
    // Blanks and line ends around a text, and a byte-order mark, are no part of it.
    const ExchangeRead padded =
        readExchangeTask("\xEF\xBB\xBF \r\n" + qr + "\r\n", ExchangeFileKind::Text, "t.txt");
    QVERIFY2(padded.task, qPrintable(padded.error));
    QCOMPARE(*padded.task, *asText.task);
  }

  // Version 1 without types: the first point starts, the last finishes; default radii.
  void untypedPointsFormTheCourse() {
    // Inserts an untyped point named " C " between A and B; its name is trimmed to C and, having
    // no radius, it gets 500.
    const ExchangeRead read = readXctskJson(
        kXctskV1Body
            .arg(QStringLiteral("{\"waypoint\":{\"name\":\" C \",\"lat\":48.3,\"lon\":9.3}}"
                                ",") +
                 kSecondPoint)
            .toUtf8(),
        "u.xctsk");
    QVERIFY2(read.task, qPrintable(read.error));
    QVERIFY(!read.task->takeoff);
    QCOMPARE(names(read.task->course), QStringList({"A", "C", "B"}));
    QCOMPARE(read.task->course.at(1).radius, 500);  // no radius given: a turnpoint's
    QCOMPARE(read.task->course.at(0).altitude, 400);
  }

  // Points between the take-off and the SSS point are not flown.
  void pointsBeforeTheStartArePassedOver() {
    // A version 2 text with coded z values; T comes first and "Before" lies between it and S, the
    // point with "t":2, so the course starts at S.
    const QByteArray json = QStringLiteral(
                                "XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":["
                                "{\"z\":\"bthEkmlwHwJ_X\",\"n\":\"T\"},"
                                "{\"z\":\"fpvFovazHwBg^\",\"n\":\"Before\"},"
                                "{\"z\":\"bthEkmlwHwJg^\",\"n\":\"S\",\"t\":2},"
                                "{\"z\":\"b{pHoydyHsIg^\",\"n\":\"G\"}]}")
                                .toUtf8();
    const ExchangeRead read = readExchangeTask(json, ExchangeFileKind::Text, "q.txt");
    QVERIFY2(read.task, qPrintable(read.error));
    QCOMPARE(read.task->takeoff->name, QString("T"));
    QCOMPARE(names(read.task->course), QStringList({"S", "G"}));
  }

  // Waypoint lines, the section line, then three task lines of which the first is followed by an
  // Options line.
  void cupTaskSection() {
    const QStringList file = {
        "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
        "\"Lasham\",LASHAM,GB,5111.216N,00101.950W,188.0m,5,,,,",
        "\"Didcot\",DIDCOT,GB,5137.4N,00116.044W,60.0m,1,,,,",
        "\"Membury\",MEMBUR,GB,5128.536N,00133.966W,557.7ft,1,,,,",
        "-----Related Tasks-----",
        "\"Day 1\",\"Lasham\",\"Lasham\",\"Didcot\",\"Membury\",\"Lasham\",\"Lasham\"",
        "Options,NoStart=12:00:00",
        ",\"Lasham\",\"Lasham\",\"Lasham\"",
        ",\"Lasham\",\"Lasham\",\"Nowhere\",\"Lasham\"",
    };
    // The Options line belongs to the task line before it: it is no choice.
    QCOMPARE(cupTaskChoices(file).size(), 3);
    // A choice is its task line without the leading task-name field.
    QCOMPARE(cupTaskChoices(file).first(),
             QString("\"Lasham\",\"Lasham\",\"Didcot\",\"Membury\",\"Lasham\",\"Lasham\","));
    // Index 0 names six points: take-off Lasham, the course Lasham, Didcot, Membury, Lasham, and
    // landing Lasham.
    const ExchangeRead read = readCupTask(file, 0, "tasks.cup");
    QVERIFY2(read.task, qPrintable(read.error));
    QCOMPARE(read.task->takeoff->name, QString("Lasham"));
    QCOMPARE(names(read.task->course), QStringList({"Lasham", "Didcot", "Membury", "Lasham"}));
    QCOMPARE(read.task->landing->name, QString("Lasham"));  // the task's own landing
    // Minutes with one decimal are minutes; feet become metres.
    QCOMPARE(read.task->course.at(1).lat, 51 + 37.4 / 60);
    QCOMPARE(read.task->course.at(2).lon, -(1 + 33.966 / 60));
    // 557.7 ft times 0.3048 is 169.99 m, kept as 170.
    QCOMPARE(read.task->course.at(2).altitude, 170);
    // The start gets 500 m and the finish 1000 m, the same radii as the worked examples.
    QCOMPARE(read.task->course.at(0).radius, 500);
    QCOMPARE(read.task->course.at(3).radius, 1000);

    QCOMPARE(readCupTask(file, 1, "tasks.cup").error,
             QString("\"tasks.cup\", line 8: expected four points or more: take-off, start, "
                     "finish and landing"));
    QCOMPARE(readCupTask(file, 2, "tasks.cup").error,
             QString("\"tasks.cup\", line 9, field 4: expected the name of a turnpoint of this "
                     "file, found \"Nowhere\""));
    // An index past the last task line gives no task, and a file without a task section offers no
    // choices.
    QVERIFY(!readCupTask(file, 3, "tasks.cup").task);
    QVERIFY(cupTaskChoices(file.mid(0, 4)).isEmpty());

    // A blank name names no point, even where a turnpoint line has a blank name (found by the
    // fuzz target: the task came out with a nameless point).
    QStringList blank = file.mid(0, 4);
    blank << "\" \",BLANK,GB,5111.216N,00101.950W,188.0m,5,,,,"
          << "-----Related Tasks-----"
          << ",\"Lasham\",\" \",\"Didcot\",\"Lasham\",\"Lasham\"";
    QCOMPARE(readCupTask(blank, 0, "tasks.cup").error,
             QString("\"tasks.cup\", line 7, field 3: expected the name of a turnpoint of this "
                     "file, found \" \""));
  }

  // Task lines of other tools: a quoted name may hold commas and doubled quotes, and a quoted
  // name finds the waypoint line that leaves it bare.
  void cupTaskLinesOfOtherToolsAsCsv() {
    // A quoted name holding a comma, a bare name, and a quoted name with doubled quotes whose
    // quoted code also holds a comma.
    const QStringList file = {
        "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
        "\"Comma, Town\",COMMA,GB,5111.216N,00101.950W,188.0m,5,,,,",
        "Unquoted Field,UNQUO,GB,5137.400N,00116.044W,60.0m,1,,,,",
        "\"Say \"\"Hi\"\"\",\"CO,MA\",GB,5128.536N,00133.966W,100.0m,1,,,,",
        "-----Related Tasks-----",
        "\"Day, 1\",\"Comma, Town\",\"Unquoted Field\",\"Say \"\"Hi\"\"\",\"Comma, Town\"",
        ",\"Comma  Town\",\"Comma  Town\",Unquoted Field,\"Comma  Town\"",
    };
    QCOMPARE(cupTaskChoices(file).size(), 2);
    // Task 0 has four points, take-off and landing both Comma, Town, so the course is the start
    // and the finish between them.
    const ExchangeRead read = readCupTask(file, 0, "tasks.cup");
    QVERIFY2(read.task, qPrintable(read.error));
    QCOMPARE(read.task->takeoff->name, QString("Comma, Town"));
    QCOMPARE(names(read.task->course), QStringList({"Unquoted Field", "Say \"Hi\""}));
    // The quoted code with a comma leaves the columns after it in place.
    QCOMPARE(read.task->course.at(1).altitude, 100);
    // A task line of old wrote blanks for the name's comma.
    const ExchangeRead old = readCupTask(file, 1, "tasks.cup");
    QVERIFY2(old.task, qPrintable(old.error));
    // Its take-off, start and landing read "Comma  Town" and still match "Comma, Town"; the finish
    // is the bare Unquoted Field.
    QCOMPARE(names(old.task->course), QStringList({"Comma, Town", "Unquoted Field"}));
  }

  // Each row edits a valid fixture in one place or gives a short input, with the kind it is read
  // as and the whole reason expected; an empty reason checks only the prefix and the single line.
  void refusedInputs_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error");
    const QByteArray v1 = fixture("Lasham.xctsk");
    const QByteArray qr = fixture("Lasham-qr.txt");
    const QByteArray tsk = fixture("Lasham.tsk");
    const auto xctsk = int(ExchangeFileKind::Xctsk);
    const auto text = int(ExchangeFileKind::Text);
    const auto tskKind = int(ExchangeFileKind::Tsk);
    QTest::newRow("truncated JSON") << v1.left(300) << xctsk
                                    << "\"in\", line 3, column 97: expected a JSON task "
                                       "(unterminated string)";
    // 3 and the text "1" are both refused, so the version must be the JSON number 1 or 2.
    QTest::newRow("wrong version") << QByteArray(v1).replace("\"version\":1", "\"version\":3")
                                   << xctsk << "\"in\", \"version\": expected 1 or 2";
    QTest::newRow("version given as text")
        << QByteArray(v1).replace("\"version\":1", "\"version\":\"1\"") << xctsk
        << "\"in\", \"version\": expected 1 or 2";
    QTest::newRow("not a classic task") << QByteArray(v1).replace("CLASSIC", "W") << xctsk
                                        << "\"in\", \"taskType\": expected \"CLASSIC\"";
    QTest::newRow("JSON list") << QByteArray("[1]") << xctsk
                               << "\"in\", the whole text: expected a JSON object";
    QTest::newRow("take-off not first")
        << QByteArray(v1).replace("{\"radius\":500,\"waypoint\":{\"name\":\"Didcot\"",
                                  "{\"type\":\"TAKEOFF\",\"radius\":500,\"waypoint\":{\"name\":"
                                  "\"Didcot\"")
        << xctsk << "\"in\", turnpoint 3, \"type\": expected TAKEOFF on the first point only";
    QTest::newRow("latitude out of range")
        << QByteArray(v1).replace("51.6236", "91.6236") << xctsk
        << "\"in\", turnpoint 3, \"lat\": expected a number from -90 to 90";
    QTest::newRow("second SSS point")
        << QByteArray(v1).replace("{\"radius\":500,\"waypoint\":{\"name\":\"Didcot\"",
                                  "{\"type\":\"SSS\",\"radius\":500,\"waypoint\":{\"name\":"
                                  "\"Didcot\"")
        << xctsk << "\"in\", turnpoint 3: expected one SSS point only";
    // -1001 and 9001 are each one metre outside the range the reason states.
    QTest::newRow("altitude -1001 m")
        << QByteArray(v1).replace("\"altSmoothed\":60", "\"altSmoothed\":-1001") << xctsk
        << "\"in\", turnpoint 3, \"altSmoothed\": expected a number from -1000 to 9000";
    QTest::newRow("altitude 9001 m")
        << QByteArray(v1).replace("\"altSmoothed\":60", "\"altSmoothed\":9001") << xctsk
        << "\"in\", turnpoint 3, \"altSmoothed\": expected a number from -1000 to 9000";
    QTest::newRow("no name") << QByteArray(v1).replace("\"Didcot\"", "\" \"") << xctsk
                             << "\"in\", turnpoint 3, \"name\": expected the point's name";
    // With no further point, arg leaves ",]", which the replace turns into "]", so A is the only
    // point.
    QTest::newRow("one point")
        << kXctskV1Body.arg(QString()).replace(",]", "]").toUtf8() << xctsk
        << "\"in\", \"turnpoints\": expected a start and a goal: two points or more after the "
           "take-off";
    // Three edits of the same z, cut short, with a space inside, or with a character appended, all
    // give the same reason.
    QTest::newRow("QR with a damaged z")
        << QByteArray(qr).replace("fpvFovazHwBg^", "fpvFovazHwBg") << text
        << "\"in\", point 3, \"z\": expected four numbers in the polyline code: longitude, "
           "latitude, altitude, radius";
    QTest::newRow("QR z with a character outside the code")
        << QByteArray(qr).replace("fpvFovazHwBg^", "fpvFov zHwBg^") << text
        << "\"in\", point 3, \"z\": expected four numbers in the polyline code: longitude, "
           "latitude, altitude, radius";
    QTest::newRow("QR z of five numbers")
        << QByteArray(qr).replace("fpvFovazHwBg^", "fpvFovazHwBg^?") << text
        << "\"in\", point 3, \"z\": expected four numbers in the polyline code: longitude, "
           "latitude, altitude, radius";
    QTest::newRow("QR of version 1")
        << QByteArray(qr).replace("\"version\":2", "\"version\":1") << text
        << "\"in\", \"version\": expected 2, the version of QR task "
           "texts";
    QTest::newRow("QR prefix in small letters")
        << QByteArray(qr).replace("XCTSK:", "xctsk:") << text
        << "\"in\", line 1, column 1: expected a QR task text beginning with \"XCTSK:\"";
    QTest::newRow("QR truncated") << qr.left(120) << text
                                  << "\"in\", line 1, column 121: expected a JSON task "
                                     "(unterminated object)";
    QTest::newRow(".tsk without <Task>")
        << QByteArray(tsk).replace("<Task type=\"RT\">", "<Tasks>").replace("</Task>", "</Tasks>")
        << tskKind << "\"in\", line 1, column 7: expected the root element <Task>, found <Tasks>";
    // An input of one blank and a line end is refused at its first position.
    QTest::newRow("empty .tsk") << QByteArray(" \n") << tskKind
                                << "\"in\", line 1, column 1: expected the root element <Task>";
    QTest::newRow(".tsk cut short") << tsk.left(200) << tskKind
                                    << "\"in\", line 3, column 8: expected the rest of the XML "
                                       "text (Premature end of document.)";
    QTest::newRow(".tsk point without a location")
        << QByteArray(tsk).replace("<Location latitude=\"51.6236\" longitude=\"-1.2674\"/>", "")
        << tskKind
        << "\"in\", line 3, column 20, point 2: expected a <Waypoint> with a name and a "
           "<Location>";
    QTest::newRow(".tsk point of an unknown type")
        << QByteArray(tsk).replace("type=\"Turn\"", "type=\"turn\"") << tskKind
        << "\"in\", line 3, column 20, point 2: expected a point type \"Start\", \"Turn\", "
           "\"Area\", \"Finish\" or \"OptionalStart\"";
    QTest::newRow(".tsk longitude out of range")
        << QByteArray(tsk).replace("-1.2674", "-181") << tskKind
        << "\"in\", line 3, column 105: expected a latitude within 90 and a longitude within 180 "
           "degrees";
    // 64 KiB of blanks after the whole fixture takes the file past the limit; the reason names
    // byte 65537, the first byte beyond 65536.
    QTest::newRow(".tsk over 64 KiB") << tsk + QByteArray(65536, ' ') << tskKind
                                      << "\"in\", byte 65537: expected the end of the file: a "
                                         ".tsk file holds at most 64 KiB";
    QTest::newRow(".tsk altitude -1001 m")
        << QByteArray(tsk).replace("altitude=\"60\"", "altitude=\"-1001\"") << tskKind
        << "\"in\", line 3, column 61, \"altitude\": expected an altitude from -1000 to 9000 m";
    // The column is one less than for -1001 because "9001" is one character shorter than "-1001".
    QTest::newRow(".tsk altitude 9001 m")
        << QByteArray(tsk).replace("altitude=\"60\"", "altitude=\"9001\"") << tskKind
        << "\"in\", line 3, column 60, \"altitude\": expected an altitude from -1000 to 9000 m";
    // A line break in the encoding name: the parser's words hold it, the reason is one line.
    QTest::newRow(".tsk encoding name with a line break")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x\ny\"?>\n") + tsk << tskKind << "";
    // Anything after the closing </Task> is refused as extra content.
    QTest::newRow("junk after the .tsk")
        << tsk + "<More/>" << tskKind
        << "\"in\", line 7, column 7: expected well-formed XML (Extra content at end of "
           "document.)";
  }
  // Reads under the name "in"; every refusal has no task, a reason beginning with the quoted name
  // and no CR or LF, and the encoding-name row is checked by these alone.
  void refusedInputs() {
    QFETCH(QByteArray, input);
    QFETCH(int, kind);
    QFETCH(QString, error);
    const ExchangeRead read = readExchangeTask(input, ExchangeFileKind(kind), QStringLiteral("in"));
    QVERIFY(!read.task);
    if (!error.isEmpty())
      QCOMPARE(read.error, error);
    QVERIFY(read.error.startsWith("\"in\", "));
    QVERIFY2(!read.error.contains('\n') && !read.error.contains('\r'), qPrintable(read.error));
  }

  // .tsk zone sizes, a cylinder's radius and a line's whole length: 1 m to 100 km, else the
  // file is refused with the position; absent, the glide computer's defaults.
  void tskZoneSizeEdges_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("radius");  // half the line: what the course carries
    QTest::addColumn<QString>("error");
    const QString sizeError = QStringLiteral(": expected a zone size from 1 to 100000 m");
    QTest::newRow("radius 1 m") << "type=\"Cylinder\" radius=\"1\"" << 1 << "";
    QTest::newRow("radius 100 km") << "type=\"Cylinder\" radius=\"100000\"" << 100000 << "";
    QTest::newRow("radius 0.99 m")
        << "type=\"Cylinder\" radius=\"0.99\"" << 0 << "\"radius\"" + sizeError;
    QTest::newRow("radius 100001 m")
        << "type=\"Cylinder\" radius=\"100001\"" << 0 << "\"radius\"" + sizeError;
    QTest::newRow("radius 1e12") << "type=\"Cylinder\" radius=\"1e12\"" << 0
                                 << "\"radius\"" + sizeError;
    QTest::newRow("radius negative")
        << "type=\"Cylinder\" radius=\"-500\"" << 0 << "\"radius\"" + sizeError;
    QTest::newRow("radius no number")
        << "type=\"Cylinder\" radius=\"wide\"" << 0 << "\"radius\"" + sizeError;
    // An absent radius gives 10000 and an absent length 500.
    QTest::newRow("radius absent") << "type=\"Cylinder\"" << 10000 << "";
    QTest::newRow("line 2 m") << "type=\"Line\" length=\"2\"" << 1 << "";
    QTest::newRow("line 100 km") << "type=\"Line\" length=\"100000\"" << 50000 << "";
    QTest::newRow("line 0.5 m") << "type=\"Line\" length=\"0.5\"" << 0 << "\"length\"" + sizeError;
    QTest::newRow("line 100.001 km")
        << "type=\"Line\" length=\"100001\"" << 0 << "\"length\"" + sizeError;
    QTest::newRow("line absent") << "type=\"Line\"" << 500 << "";
  }
  void tskZoneSizeEdges() {
    QFETCH(QString, zone);
    QFETCH(int, radius);
    QFETCH(QString, error);
    const QString tsk = QStringLiteral(
                            "<Task type=\"RT\">\n"
                            "<Point type=\"Start\"><Waypoint name=\"A\"><Location latitude=\"48\" "
                            "longitude=\"9\"/></Waypoint><ObservationZone type=\"Line\" "
                            "length=\"1000\"/></Point>\n"
                            "<Point type=\"Turn\"><Waypoint name=\"B\"><Location latitude=\"48.5\" "
                            "longitude=\"9\"/></Waypoint>\n<ObservationZone %1/></Point>\n"
                            "<Point type=\"Finish\"><Waypoint name=\"A\"><Location latitude=\"48\" "
                            "longitude=\"9\"/></Waypoint></Point>\n</Task>\n")
                            .arg(zone);
    const ExchangeRead read = readTsk(tsk.toUtf8(), "z.tsk");
    if (!error.isEmpty()) {
      QVERIFY(!read.task);
      // The position: the zone's line and column, the point, the attribute.
      const QString column = QString::number(zone.size() + 19);
      QCOMPARE(read.error, "\"z.tsk\", line 4, column " + column + ", point 2, " + error);
      return;
    }
    QVERIFY2(read.task, qPrintable(read.error));
    // Index 1 is B, the point holding the zone under test.
    QCOMPARE(read.task->course.at(1).radius, radius);
  }

  // Element names in any letter case, as the glide computer reads them.
  void tskElementNamesInAnyCase() {
    const QByteArray tsk = fixture("Lasham.tsk");
    const ExchangeRead plain = readTsk(tsk, "a.tsk");
    QVERIFY2(plain.task, qPrintable(plain.error));
    QByteArray lower = tsk;
    // Lower-cases each listed element name in both its opening and its closing tags.
    for (const char* name : {"Task", "Point", "Waypoint", "Location", "ObservationZone"})
      lower.replace(QByteArray("<") + name, QByteArray("<") + QByteArray(name).toLower())
          .replace(QByteArray("</") + name, QByteArray("</") + QByteArray(name).toLower());
    // Confirms the replacements took effect, so the comparison below is not made against the
    // unchanged file.
    QVERIFY(lower.contains("<observationzone ") && lower.contains("</task>"));
    const ExchangeRead read = readTsk(lower, "a.tsk");
    QVERIFY2(read.task, qPrintable(read.error));
    QCOMPARE(*read.task, *plain.task);
    QByteArray upper = tsk;
    // Only some names are upper-cased, so one file mixing cases must read too.
    upper.replace("<Task", "<TASK").replace("</Task", "</TASK").replace("<Location", "<LOCATION");
    const ExchangeRead readUpper = readTsk(upper, "a.tsk");
    QVERIFY2(readUpper.task, qPrintable(readUpper.error));
    QCOMPARE(*readUpper.task, *plain.task);
  }

  // .tsk course: alternative starts are no part of it, FAI sectors get the glide computer's
  // sizes (1 km at start and finish, 10 km at a turnpoint), altitudes are kept or absent.
  void tskCourse() {
    // O, an OptionalStart, comes first and is dropped; S and T sit at longitude 180 and -180 with
    // altitudes -1000 and 9000, the ends of the accepted ranges; F has no altitude.
    const QByteArray tsk =
        "<Task type=\"RT\">\n"
        "<Point type=\"OptionalStart\"><Waypoint name=\"O\"><Location latitude=\"47\" "
        "longitude=\"8\"/></Waypoint><ObservationZone type=\"Cylinder\" radius=\"700\"/>"
        "</Point>\n"
        "<Point type=\"Start\"><Waypoint name=\"S\" altitude=\"-1000\"><Location "
        "latitude=\"48\" longitude=\"180\"/></Waypoint><ObservationZone type=\"Line\" "
        "length=\"2000\"/></Point>\n"
        "<Point type=\"Turn\"><Waypoint name=\"T\" altitude=\"9000\"><Location "
        "latitude=\"48.5\" longitude=\"-180\"/></Waypoint><ObservationZone "
        "type=\"FAISector\"/></Point>\n"
        "<Point type=\"Finish\"><Waypoint name=\"F\"><Location latitude=\"48\" "
        "longitude=\"9\"/></Waypoint><ObservationZone type=\"FAISector\"/></Point>\n"
        "</Task>\n";
    const ExchangeRead read = readTsk(tsk, "c.tsk");
    QVERIFY2(read.task, qPrintable(read.error));
    QCOMPARE(names(read.task->course), QStringList({"S", "T", "F"}));
    QList<int> radii;
    for (const ExchangePoint& p : read.task->course)
      radii << p.radius;
    // The 2000 m start line gives 1000 as half its length, and the FAI sectors give 10000 at the
    // turnpoint and 1000 at the finish.
    QCOMPARE(radii, QList<int>({1000, 10000, 1000}));
    QCOMPARE(read.task->course.at(0).lon, 180.0);
    QCOMPARE(read.task->course.at(1).lon, -180.0);
    QCOMPARE(read.task->course.at(0).altitude, -1000);
    QCOMPARE(read.task->course.at(1).altitude, 9000);
    QCOMPARE(read.task->course.at(2).altitude, std::nullopt);
  }

  // The .xctsk file forms read alike in UTF-8 (with and without mark) and UTF-16 (either
  // byte order): the JSON task and the QR text.
  void xctskInEveryEncoding_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("JSON") << "Lasham.xctsk";
    QTest::newRow("QR text") << "Lasham-qr.txt";
  }
  void xctskInEveryEncoding() {
    QFETCH(QString, file);
    // Didcot, course point 1, becomes Łódź, so a wrong decoding of the bytes would change the
    // name.
    const QString text =
        QString::fromUtf8(fixture(file)).replace("Didcot", QString::fromUtf8("Łódź"));
    const ExchangeRead utf8 = readExchangeTask(text.toUtf8(), ExchangeFileKind::Xctsk, "t.xctsk");
    QVERIFY2(utf8.task, qPrintable(utf8.error));
    QCOMPARE(utf8.task->course.at(1).name, QString::fromUtf8("Łódź"));
    // UTF-8 with a byte-order mark, then UTF-16 little- and big-endian, must each read to the same
    // task as plain UTF-8.
    for (const QByteArray& bytes :
         {"\xEF\xBB\xBF" + text.toUtf8(), test::utf16le(text), test::utf16be(text)}) {
      const ExchangeRead read = readExchangeTask(bytes, ExchangeFileKind::Xctsk, "t.xctsk");
      QVERIFY2(read.task, qPrintable(read.error));
      QCOMPARE(*read.task, *utf8.task);
    }
  }

  // A point at longitude exactly 180 (east or west) is taken in every JSON form.
  void longitude180IsTaken() {
    // The fixture's Didcot longitude -1.2674 is replaced by 180, then by -180.
    const QByteArray v1 = QByteArray(fixture("Lasham.xctsk")).replace("-1.2674", "180");
    const ExchangeRead read = readExchangeTask(v1, ExchangeFileKind::Xctsk, "t.xctsk");
    QVERIFY2(read.task, qPrintable(read.error));
    QCOMPARE(read.task->course.at(1).lon, 180.0);
    const QByteArray west = QByteArray(fixture("Lasham.xctsk")).replace("-1.2674", "-180");
    QCOMPARE(readExchangeTask(west, ExchangeFileKind::Xctsk, "t.xctsk").task->course.at(1).lon,
             -180.0);
  }

  // Files: told by their suffix in any case; too large or missing ones say why.
  void files() {
    // The kind comes from the suffix alone, in any letter case, with or without a directory.
    QCOMPARE(exchangeFileKind("/a/b.XCTSK"), ExchangeFileKind::Xctsk);
    QCOMPARE(exchangeFileKind("b.Tsk"), ExchangeFileKind::Tsk);
    QCOMPARE(exchangeFileKind("b.cup"), ExchangeFileKind::Cup);
    QCOMPARE(exchangeFileKind("qr.txt"), ExchangeFileKind::Text);
    // Only .xctsk and .tsk count as exchange task files, though .cup and .txt have kinds of their
    // own.
    QVERIFY(isExchangeTaskFile("x.xctsk") && isExchangeTaskFile("x.TSK"));
    QVERIFY(!isExchangeTaskFile("x.cup") && !isExchangeTaskFile("x.txt"));

    QTemporaryDir dir;
    QString error;
    // A missing file fails with a reason beginning with its quoted file name.
    QVERIFY(!readExchangeFile(dir.filePath("gone.xctsk"), &error));
    QVERIFY2(error.startsWith("\"gone.xctsk\" could not be read: "), qPrintable(error));
    const QString big = dir.filePath("big.tsk");
    // kMaxTskFileBytes + 1 bytes is refused at byte 65537, so the limit is 65536 bytes; a file of
    // exactly that size is read whole.
    test::writeFile(big, QByteArray(kMaxTskFileBytes + 1, ' '));
    QVERIFY(!readExchangeFile(big, &error));
    QCOMPARE(error, QString("\"big.tsk\", byte 65537: expected the end of the file: a task file "
                            "holds at most 64 KiB"));
    test::writeFile(big, QByteArray(kMaxTskFileBytes, ' '));
    QCOMPARE(readExchangeFile(big, &error)->size(), kMaxTskFileBytes);
  }
};

// QTEST_APPLESS_MAIN runs these tests without creating an application object.
QTEST_APPLESS_MAIN(ExchangeReaderTest)
#include "exchangereader_test.moc"
