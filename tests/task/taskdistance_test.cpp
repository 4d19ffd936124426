// Coordinates of CUP lines, leg and task distances, and the lookups of codes and names.
#include <QtTest>
#include <cmath>

#include "core/error.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "task/taskdistance.h"

using namespace vantari;

// These declarations let TaskCoord and vectors of it serve as QTest data columns and be read with
// QFETCH.
Q_DECLARE_METATYPE(vantari::TaskCoord)
Q_DECLARE_METATYPE(std::vector<vantari::TaskCoord>)

namespace {

// One minute is 6371 * pi / 10800, about 1.8533 km. Ten minutes therefore show as "18.5" and
// twenty minutes as "37.1".
constexpr double kMinuteKm = 6371.0 * kPi / 10800.0;  // one minute of arc on the sphere

// For example, rad(48, 30) is 48.5 degrees, about 0.8465 rad.
double rad(double degrees, double minutes) {
  return (degrees + minutes / 60.0) / 180.0 * kPi;
}

TaskCoord at(double lat, double lon) {
  return TaskCoord{lat, lon, true};
}

// Slot i of the result is point i; slot 0 stays unused.
std::vector<TaskCoord> slots(std::initializer_list<TaskCoord> points) {
  // The result has one entry more than the points given: slots({a, b}) has size 3, and slot 0 is a
  // default TaskCoord.
  std::vector<TaskCoord> coords(1);
  coords.insert(coords.end(), points);
  return coords;
}

// Real turnpoints of the Swabian Alb (Hahnweide, Aalen-Heidenheim, Klippeneck).
const TaskCoord kHahnweide = at(rad(48, 37.920), rad(9, 25.910));
const TaskCoord kAalen = at(rad(48, 46.680), rad(10, 15.840));
const TaskCoord kKlippeneck = at(rad(48, 6.500), rad(8, 45.720));
// Legs worked out by hand with the spherical law of cosines (arccos form) on 6371 km.
constexpr double kHahnweideAalen = 63.18645214273806;
constexpr double kAalenKlippeneck = 133.48587096451166;
constexpr double kKlippeneckHahnweide = 76.4117663595466;

}  // namespace

namespace {

// The rule spelled out plainly: the last turnpoint line, blank lines aside, whose field 2 (a
// quoted field keeping its commas) without quotes is the code.
qsizetype scanForCode(const QStringList& cupLines, const QString& code) {
  for (qsizetype i = cupLines.size() - 1; i >= 1; --i) {
    if (!cupLines.at(i).trimmed().isEmpty() &&
        stripQuote(cupField(cupLines.at(i), CupField::Code)) == code)
      return i;
  }
  return -1;
}

}  // namespace

class TaskDistanceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The digits before the last two whole-number digits are degrees, and the rest are minutes:
  // "5049.383N" is 50 degrees 49.383 minutes. Only the `negative` letter flips the sign; any other
  // trailing letter, or no letter at all, leaves the value positive.
  void cupAngles_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QChar>("negative");
    QTest::addColumn<double>("expected");
    QTest::newRow("north") << "5049.383N" << QChar('S') << rad(50, 49.383);
    QTest::newRow("south") << "3330.000S" << QChar('S') << -rad(33, 30);
    QTest::newRow("east") << "00958.500E" << QChar('W') << rad(9, 58.5);
    QTest::newRow("west") << "07045.250W" << QChar('W') << -rad(70, 45.25);
    QTest::newRow("zero") << "0000.000N" << QChar('S') << 0.0;
    QTest::newRow("W in a latitude is not south") << "4800.000W" << QChar('S') << rad(48, 0);
    QTest::newRow("without letter") << "4830.000" << QChar('S') << rad(48, 30);
    // "30.000" holds only minutes, so the degrees are zero: 0.5 degree, about 0.0087 rad.
    QTest::newRow("short text: whole text is minutes and degrees")
        << "30.000N" << QChar('S') << 30.0 / 60.0 / 180.0 * kPi;
  }
  void cupAngles() {
    QFETCH(QString, field);
    QFETCH(QChar, negative);
    QFETCH(double, expected);
    // QCOMPARE compares doubles with Qt's fuzzy comparison, so the parsed value must agree with
    // rad() to about twelve significant digits.
    QCOMPARE(cupAngle(field, negative), expected);
  }

  void badCupAnglesThrow_data() {
    QTest::addColumn<QString>("field");
    // Each of these texts must throw: lower-case hemisphere letters, stray letters, a second dot,
    // a decimal comma, infinity, NaN and a value with a unit.
    QTest::newRow("empty") << "";
    QTest::newRow("small s") << "3330.000s";
    QTest::newRow("small w") << "07045.250w";
    QTest::newRow("letter in minutes") << "50A9.383N";
    QTest::newRow("letter in degrees") << "5X49.383N";
    QTest::newRow("two dots") << "50.9.383N";
    QTest::newRow("comma") << "5049,383N";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("elevation") << "350.0m";
  }
  void badCupAnglesThrow() {
    QFETCH(QString, field);
    QVERIFY_THROWS_EXCEPTION(VantariError, cupAngle(field, QLatin1Char('S')));
  }

  void lineCoordNamesTheTurnpoint() {
    // Fields 4 and 5 hold latitude and longitude. The W here makes the longitude negative while
    // the latitude stays north.
    const TaskCoord c = cupLineCoord("\"Home\",HOME,DE,4800.000N,00900.000W,350m");
    QVERIFY(c.written);
    QCOMPARE(c.lat, rad(48, 0));
    QCOMPARE(c.lon, -rad(9, 0));
    try {
      cupLineCoord("\"Broken  Field\",BRK,DE,48x0.000N,00900.000E,350m");
      QFAIL("no error");
    } catch (const VantariError& e) {
      // The message quotes the name with its two blanks as written, then gives the code and the
      // offending field exactly.
      QCOMPARE(e.message(),
               QString("Turnpoint \"Broken  Field\" (BRK): \"48x0.000N\" is not a valid "
                       "coordinate."));
    }
    // A line too short for a longitude; field 5 may end the line.
    QVERIFY_THROWS_EXCEPTION(VantariError, cupLineCoord("\"Short\",SH,DE,4800.000N"));
    QVERIFY_THROWS_EXCEPTION(VantariError, cupLineCoord("\"Short\",SH,DE"));
    QCOMPARE(cupLineCoord("\"Five\",FV,DE,4800.000N,00900.000E").lon, rad(9, 0));
  }

  // Values out of range are refused as a text that is no number is: no slot, an error naming
  // the turnpoint.
  void outOfRangeLinesAreRefused_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("99 degrees") << "\"Far\",FAR,DE,9946.000N,00925.910E,310.0m";
    QTest::newRow("past the pole") << "\"Far\",FAR,DE,9000.001N,00925.910E,310.0m";
    QTest::newRow("60 minutes") << "\"Far\",FAR,DE,4860.000N,00925.910E,310.0m";
    QTest::newRow("181 degrees") << "\"Far\",FAR,DE,4800.000N,18100.000E,310.0m";
    // Without the country column the elevation moves into field 5, the longitude, and "310.0m" is
    // not a coordinate.
    QTest::newRow("no country column") << "\"Far\",FAR,4800.000N,00925.910E,310.0m";
  }
  void outOfRangeLinesAreRefused() {
    QFETCH(QString, line);
    QVERIFY_THROWS_EXCEPTION(VantariError, cupLineCoord(line));
  }

  void legs_data() {
    QTest::addColumn<TaskCoord>("a");
    QTest::addColumn<TaskCoord>("b");
    QTest::addColumn<double>("km");
    // On the sphere a minute of latitude has the same length at any longitude and in either
    // hemisphere.
    QTest::newRow("one minute of latitude")
        << at(rad(48, 0), rad(9, 0)) << at(rad(48, 1), rad(9, 0)) << kMinuteKm;
    QTest::newRow("one minute, southern hemisphere")
        << at(-rad(33, 0), -rad(70, 0)) << at(-rad(33, 1), -rad(70, 0)) << kMinuteKm;
    QTest::newRow("one degree on the equator")
        << at(0, 0) << at(0, rad(1, 0)) << 6371.0 * kPi / 180.0;
    // 179 degrees 30 minutes east to 179 degrees 30 minutes west is one degree across the date
    // line, 60 minutes on the equator.
    QTest::newRow("across the date line")
        << at(0, rad(179, 30)) << at(0, -rad(179, 30)) << 60 * kMinuteKm;
    // Antipodal points lie half the circumference apart, 6371 * pi, about 20015.1 km.
    QTest::newRow("antipodes") << at(rad(45, 0), 0) << at(-rad(45, 0), kPi) << 6371.0 * kPi;
    // Here rounding takes the cosine just below -1: only the clamp gives the half circumference.
    QTest::newRow("antipodes at 2 degrees 30 minutes")
        << at(rad(2, 30), 0) << at(-rad(2, 30), kPi) << 6371.0 * kPi;
    QTest::newRow("Hahnweide - Aalen") << kHahnweide << kAalen << kHahnweideAalen;
    QTest::newRow("Aalen - Klippeneck") << kAalen << kKlippeneck << kAalenKlippeneck;
    QTest::newRow("Klippeneck - Hahnweide") << kKlippeneck << kHahnweide << kKlippeneckHahnweide;
  }
  void legs() {
    QFETCH(TaskCoord, a);
    QFETCH(TaskCoord, b);
    QFETCH(double, km);
    // The tolerance is relative, 1e-6 of the expected length, but never below 1e-6 km. On failure
    // the message shows the computed value to 17 digits. The reversed call must give the same
    // length.
    QVERIFY2(std::abs(legDistanceKm(a, b) - km) < 1e-6 * std::max(km, 1.0),
             qPrintable(QString::number(legDistanceKm(a, b), 'g', 17)));
    QVERIFY(std::abs(legDistanceKm(b, a) - km) < 1e-6 * std::max(km, 1.0));
  }

  void identicalPointsAreZero() {
    // For these points rounding pushes the cosine argument past 1.
    for (const TaskCoord& p : {kHahnweide, kAalen, kKlippeneck, at(rad(50, 49.383), rad(9, 58.5)),
                               at(-rad(33, 30), -rad(70, 30))}) {
      // An arccos of a value past 1 gives NaN, which isfinite rejects. The bound is 1e-3 km, one
      // metre.
      const double d = legDistanceKm(p, p);
      QVERIFY(std::isfinite(d));
      QVERIFY(d < 1e-3);
    }
  }

  void taskTotals_data() {
    QTest::addColumn<std::vector<TaskCoord>>("coords");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("km");
    QTest::addColumn<QString>("text");
    // In every row the count names points 1 to count. Only legs between points 2 and count - 1 are
    // summed, so the take-off and landing legs never add anything.
    const TaskCoord home = at(rad(48, 0), rad(9, 0));
    const TaskCoord north10 = at(rad(48, 10), rad(9, 0));
    const TaskCoord unwritten{rad(10, 0), rad(10, 0), false};
    const double tri = kHahnweideAalen + kAalenKlippeneck + kKlippeneckHahnweide;
    QTest::newRow("no points") << slots({}) << 0 << 0.0 << "";
    QTest::newRow("one point") << slots({home}) << 1 << 0.0 << "";
    QTest::newRow("two points") << slots({home, north10}) << 2 << 0.0 << "0.0";
    QTest::newRow("three points") << slots({home, north10, home}) << 3 << 0.0 << "0.0";
    QTest::newRow("new task") << slots({home, home, home, home}) << 4 << 0.0 << "0.0";
    QTest::newRow("take-off and landing legs not counted")
        << slots({north10, home, home, north10}) << 4 << 0.0 << "0.0";
    // Points 2 to 4 are home, north10 and home, giving 10 + 10 minutes, 37.06 km, shown as "37.1".
    QTest::newRow("one turnpoint: two legs")
        << slots({home, home, north10, home, home}) << 5 << 20 * kMinuteKm << "37.1";
    // Points 2 to 5 run Hahnweide, Aalen, Klippeneck and back to Hahnweide: 63.186 + 133.486 +
    // 76.412 = 273.084 km.
    QTest::newRow("triangle") << slots({home, kHahnweide, kAalen, kKlippeneck, kHahnweide, home})
                              << 6 << tri << "273.1";
    // Points 2 to 6 are home, unwritten, north10, unwritten, home. The unwritten points are
    // skipped, and the legs join home to north10 to home, 20 minutes.
    QTest::newRow("unwritten point bridged")
        << slots({home, home, unwritten, north10, unwritten, home, home}) << 7 << 20 * kMinuteKm
        << "37.1";
    // Points 2 to 4 are unwritten, north10 and home. Only north10 to home, 10 minutes, remains.
    QTest::newRow("unwritten start")
        << slots({home, unwritten, north10, home, home}) << 5 << 10 * kMinuteKm << "18.5";
    QTest::newRow("nothing written")
        << slots({unwritten, unwritten, unwritten, unwritten}) << 4 << 0.0 << "0.0";
    // The table ends at point 3. The landing, point 200, is not in it, so the leg from point 2 to
    // point 3 is counted: 10 minutes, "18.5".
    QTest::newRow("count beyond the table")
        << slots({home, home, north10}) << 200 << 10 * kMinuteKm << "18.5";
  }
  void taskTotals() {
    QFETCH(std::vector<TaskCoord>, coords);
    QFETCH(int, count);
    QFETCH(double, km);
    QFETCH(QString, text);
    // Identical points may come out a tenth of a metre apart: the arccos near 1.
    QVERIFY(std::abs(taskDistanceKm(coords, count) - km) < 1e-3);
    QCOMPARE(taskDistanceText(coords, count), text);
  }

  void codeLookupMatchesLineByLineSearch() {
    const QStringList cup = normaliseCupLines({
        "name,code,country,lat,lon",
        "\"Alpha\",ALPHA,DE,4800.000N,00900.000E",
        "\"Quoted\",\"QUO\",DE,4800.000N,00900.000E",
        "\"Dup first\",DUP,DE,4800.000N,00900.000E",
        "\"Empty code\",,DE,4800.000N,00900.000E",
        "\"Two quotes\",\"\",DE,4800.000N,00900.000E",
        "",
        QString::fromUtf8("\"Umlaut\",MÜH,DE,4800.000N,00900.000E"),
        QString::fromUtf8("\"Outside\",ŁÓD,PL,4800.000N,00900.000E"),
        "\"Dup last\",DUP,DE,4800.000N,00900.000E",
        "\"Half quote\",\"HQ,DE,4800.000N,00900.000E",
        "NOCOMMA",
        "\"One comma\",ONE",
        "\"Commas, in name\",CIN,DE,4800.000N,00900.000E",
    });
    const QStringList codes = {"ALPHA",
                               "QUO",
                               "\"QUO\"",
                               "DUP",
                               "@-4",
                               QString::fromUtf8("MÜH"),
                               "LOD",
                               QString::fromUtf8("ŁÓD"),
                               QString::fromUtf8("?ÓD"),
                               "HQ",
                               "NOCOMMA",
                               "ONE",
                               "CIN",
                               "code",
                               "name",
                               "MISSING",
                               "DUP",
                               "ALPHA"};
    // The requested codes include repeats ("DUP", "ALPHA") and codes that match nothing. Each slot
    // of the result must equal the plain backward scan for that code.
    const std::vector<qsizetype> found = lastLinesWithCodes(cup, codes);
    QCOMPARE(found.size(), size_t(codes.size()));
    for (qsizetype i = 0; i < codes.size(); ++i)
      QCOMPARE(found[size_t(i)], scanForCode(cup, codes.at(i)));
    // A few results spelled out: the last duplicate wins, the header is never matched, a code
    // outside the code page is compared with every letter, a code opened by a quote and never
    // closed runs to the end of its line.
    QCOMPARE(found[3], qsizetype(9));
    QCOMPARE(found[13], qsizetype(-1));
    QCOMPARE(found[7], qsizetype(8));
    QCOMPARE(found[8], qsizetype(-1));
    QCOMPARE(found[9], qsizetype(-1));
    QCOMPARE(lastLineWithCode(cup, "HQ,DE,4800.000N,00900.000E"), qsizetype(10));
    // An empty code finds the line with the code "" but never the blank line after it.
    QCOMPARE(lastLinesWithCodes(cup, {""}), std::vector<qsizetype>{5});
  }

  void nameLookup() {
    const QStringList cup = normaliseCupLines({
        "name,code,country,lat,lon",
        "\"Alpha\",ALPHA,DE,4800.000N,00900.000E",
        "\"Commas, in name\",CIN,DE,4800.000N,00900.000E",
        "\"Alpha\",ALPHA2,DE,4800.000N,00900.000E",
        "Bare,BARE,DE,4800.000N,00900.000E",
    });
    // Names compare as values: quoted or not; a task line of old wrote blanks for commas.
    const std::vector<qsizetype> found =
        lastLinesWithNames(cup, {"\"Alpha\"", "Alpha", "\"Commas  in name\"", "\"Bare\"", "name",
                                 "\"Missing\"", "\"Commas, in name\"", "Commas"});
    QCOMPARE(found, (std::vector<qsizetype>{3, 3, 2, 4, -1, -1, 2, -1}));
  }

  void savedTaskFields_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("empty") << "" << QStringList{};
    // A field is the text before each comma. Anything after the last comma is dropped, and an
    // empty line has no fields.
    QTest::newRow("two fields") << "\"A\",\"B\"," << QStringList{"\"A\"", "\"B\""};
    QTest::newRow("text after the last comma is no field") << "\"A\",\"B\"" << QStringList{"\"A\""};
    QTest::newRow("empty fields") << ",," << QStringList{"", ""};
  }
  void savedTaskFields() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(vantari::savedTaskFields(line), fields);
  }
};

QTEST_GUILESS_MAIN(TaskDistanceTest)
#include "taskdistance_test.moc"
