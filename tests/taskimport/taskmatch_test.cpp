// Matching the points of an imported task to the loaded turnpoints: by name within 1 km, else
// the nearest within 200 m; the selection made of them with its take-off and landing; the
// messages that name missing points and points taken by position.
#include <QTest>

#include "cup/cupfile.h"
#include "taskimport/taskmatch.h"

using namespace vantari;

// Registers the point type with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it through the data rows.
Q_DECLARE_METATYPE(vantari::ExchangePoint)

namespace {

// One minute of latitude on the sphere of 6371 km: 1853.25 m; 0.001 minute is 1.853 m.
QStringList cupLines() {
  return normaliseCupLines({
      "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
      "\"Alpha\",ALPHA,DE,4800.000N,00900.000E,400.0m,1,,,,",
      "\"Charlie\",CHARL,DE,4820.486N,00900.000E,400.0m,1,,,,",  // 900 m north of 48°20'
      "\"Delta\",DELTA,DE,4830.081N,00900.000E,400.0m,1,,,,",    // 150 m north of 48°30'
      "\"Echo\",ECHO,DE,4840.135N,00900.000E,400.0m,1,,,,",      // 250 m north of 48°40'
      "\"Fox one\",FOX1,DE,4850.054N,00900.000E,400.0m,1,,,,",   // 100 m north of 48°50'
      "\"Fox two\",FOX2,DE,4849.919N,00900.000E,400.0m,1,,,,",   // 150 m south of 48°50'
      "\"Golf, Club\",GOLF,DE,4900.000N,00900.000E,400.0m,1,,,,",
      "\"Hotel\",HOTEL,DE,49XX.000N,00900.000E,400.0m,1,,,,",  // no valid position
      "\"Kilo\",KILO,DE,4910.000S,00910.000W,400.0m,1,,,,",
      "\"Twin\",TWIN1,DE,4930.000N,00900.000E,400.0m,1,,,,",
      "\"Twin\",TWIN2,DE,4930.000N,00900.000E,400.0m,1,,,,",
      "\"\u0141\u00f3d\u017a\",LODZ,PL,4940.000N,00900.000E,400.0m,1,,,,",
  });
}

// Puts a point on the 9°E meridian that every sample turnpoint but Kilo lies on, latMinutes
// minutes north of 48°. For example, at("Charlie", 20) is 48.33333°, 900.7 m south of Charlie.
ExchangePoint at(const QString& name, double latMinutes, double lonDegrees = 9.0) {
  ExchangePoint p;
  p.name = name;
  p.lat = 48.0 + latMinutes / 60.0;
  p.lon = lonDegrees;
  return p;
}

}  // namespace

class TaskMatchTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row gives a task point, the code of the turnpoint line it must match (empty for no
  // match), and whether the match came by name.
  void matchesByNameElseByPosition_data() {
    QTest::addColumn<ExchangePoint>("point");
    QTest::addColumn<QString>("code");  // empty: no match
    QTest::addColumn<bool>("byName");
    QTest::newRow("exact name") << at("Alpha", 0) << "ALPHA" << true;
    QTest::newRow("name in other case, blanks around") << at("  aLPHA ", 0) << "ALPHA" << true;
    QTest::newRow("name 900 m away") << at("Charlie", 20) << "CHARL" << true;
    // 0.594 minutes is 1100.8 m: beyond the 1 km for a name, and no turnpoint lies within 200 m.
    QTest::newRow("name 1100 m away") << at("Charlie", 19.892) << "" << false;
    QTest::newRow("no name but 150 m away") << at("Somewhere", 30) << "DELTA" << false;
    QTest::newRow("250 m away refused") << at("Somewhere", 40) << "" << false;
    // FOX1 is 100.1 m north and FOX2 is 150.1 m south; neither name matches, so the nearer one
    // wins.
    QTest::newRow("two within 200 m: the nearer") << at("X", 50) << "FOX1" << false;
    // The name matches Fox two case-insensitively at 150 m, within 1 km. That match is taken
    // although FOX1 lies nearer.
    QTest::newRow("the name within 1 km before a nearer one")
        << at("FOX TWO", 50) << "FOX2" << true;
    QTest::newRow("comma in the name") << at("Golf, Club", 60) << "GOLF" << true;
    QTest::newRow("comma in the name as task files of old blanked it")
        << at("Golf  Club", 60) << "GOLF" << true;
    QTest::newRow("letters outside the code page")
        << at(QString::fromUtf8("\u0141\u00f3d\u017a"), 100) << "LODZ" << true;
    // With no match by name, the point falls back to position and finds LODZ at the same place.
    QTest::newRow("not their base letters") << at("Lodz", 100) << "LODZ" << false;
    // Lookups by code take the last line of a code: a name at one place does the same.
    QTest::newRow("two of one name at one place: the later line")
        << at("Twin", 90) << "TWIN2" << true;
    QTest::newRow("two at one place, no name: the later line") << at("X", 90) << "TWIN2" << false;
    // Hotel's latitude does not parse, so a matching name alone does not make a match.
    QTest::newRow("a turnpoint without a valid position") << at("Hotel", 70) << "" << false;
    // A southern latitude and a western longitude are negative degrees: -49.16667 and -9.16667.
    QTest::newRow("south and west")
        << ExchangePoint{"kilo", {}, -49 - 10 / 60.0, -9 - 10 / 60.0, {}, 0} << "KILO" << true;
  }
  // The match's line indexes the given lines, with -1 for none. The code is checked with its
  // commas around it so that it must be a whole field.
  void matchesByNameElseByPosition() {
    QFETCH(ExchangePoint, point);
    QFETCH(QString, code);
    QFETCH(bool, byName);
    const QStringList lines = cupLines();
    const PointMatch found = TurnpointMatcher(lines).match(point);
    if (code.isEmpty()) {
      QCOMPARE(found.line, -1);
      return;
    }
    QVERIFY(found.line > 0);
    QVERIFY2(lines.at(found.line).contains("," + code + ","), qPrintable(lines.at(found.line)));
    QCOMPARE(found.byName, byName);
  }

  // 6371000 × π / 10800 is 1853.25 m a minute. Half the equator, 0° to 180°, is π × 6371 km.
  void sphereDistance() {
    QVERIFY(qAbs(sphereMetres(48, 9, 48 + 1 / 60.0, 9) - 1853.25) < 0.01);
    QCOMPARE(sphereMetres(48, 9, 48, 9), 0.0);
    QVERIFY(qAbs(sphereMetres(0, 0, 0, 180) - 6371000 * 3.141592653589793) < 1);
  }

  // The take-off is the task's own, else the home field, else the first point; the landing is
  // the task's own (a CUP task line), else that take-off.
  void takeoffAndLanding_data() {
    QTest::addColumn<bool>("ownTakeoff");
    QTest::addColumn<bool>("ownLanding");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("takeoff");
    QTest::addColumn<QString>("landing");
    // The task's own take-off and landing win over the home field. In an entry, a comma of a name
    // shows as a blank: "Golf  Club".
    QTest::newRow("own take-off and landing, home field") << true << true << "GOLF, Golf  Club"
                                                          << "ALPHA, Alpha"
                                                          << "DELTA, Delta";
    // With neither an own take-off nor a home field, the take-off is the first course point,
    // Charlie.
    QTest::newRow("own landing only") << false << true << ""
                                      << "CHARL, Charlie"
                                      << "DELTA, Delta";
    QTest::newRow("own take-off, home field") << true << false << "GOLF, Golf  Club"
                                              << "ALPHA, Alpha"
                                              << "ALPHA, Alpha";
    QTest::newRow("own take-off, no home field") << true << false << ""
                                                 << "ALPHA, Alpha"
                                                 << "ALPHA, Alpha";
    QTest::newRow("home field") << false << false << "GOLF, Golf  Club"
                                << "GOLF, Golf  Club"
                                << "GOLF, Golf  Club";
    QTest::newRow("neither: the first point") << false << false << ""
                                              << "CHARL, Charlie"
                                              << "CHARL, Charlie";
  }
  // The three course points match by name: Charlie at 900 m, Delta exactly, then Charlie exactly.
  // The first course point becomes START and the last FINISH, so byPosition stays empty.
  void takeoffAndLanding() {
    QFETCH(bool, ownTakeoff);
    QFETCH(bool, ownLanding);
    QFETCH(QString, home);
    QFETCH(QString, takeoff);
    QFETCH(QString, landing);
    ExchangeTask task;
    if (ownTakeoff)
      task.takeoff = at("Alpha", 0);
    task.course = {at("Charlie", 20), at("Delta", 30.081), at("Charlie", 20.486)};
    if (ownLanding)
      task.landing = at("Delta", 30.081);
    const TaskImport imported = importTask(task, cupLines(), home);
    QCOMPARE(imported.selection,
             QStringList({takeoff + " TAKE OFF", "CHARL, Charlie START", "DELTA, Delta",
                          "CHARL, Charlie FINISH", landing + " LANDING"}));
    QVERIFY(imported.missing.isEmpty());
    QVERIFY(imported.byPosition.isEmpty());
  }

  void missingPointsKeepTheTaskOut() {
    ExchangeTask task;
    task.takeoff = at("Nowhere", 1);
    // Somewhere, at 48°40', is 250.2 m from Echo and so refused. Nowhere, at 48°01', is missing
    // although it appears three times.
    task.course = {at("Nowhere", 1), at("Alpha", 0), at("Somewhere", 40), at("Nowhere", 1)};
    task.landing = at("Elsewhere", 55);  // a landing is matched as every other point
    // The missing points are listed in the order first met, latitude to five decimals: 48 + 1/60
    // is 48.01667.
    const TaskImport imported = importTask(task, cupLines(), "ALPHA, Alpha");
    QVERIFY(imported.selection.isEmpty());
    QCOMPARE(imported.missing.size(), 3);  // each once
    QVERIFY(imported.byPosition.isEmpty());
    QCOMPARE(missingPointsMessage(imported.missing),
             QString("The task was not imported. These points are not in the CUP file (no "
                     "turnpoint of the same name within 1 km, none at all within 200 m):\r\n"
                     "\"Nowhere\" at 48.01667 N 9.00000 E\r\n"
                     "\"Somewhere\" at 48.66667 N 9.00000 E\r\n"
                     "\"Elsewhere\" at 48.91667 N 9.00000 E"));
  }

  // Metres are rounded to the nearest whole one, half up.
  void distanceShownRounded() {
    // 150.6 m rounds up to 151 and 150.4 m rounds down to 150.
    ExchangePoint p = at("Dlta", 30);
    QCOMPARE(byPositionMessage({{p, "DELTA, Delta", 150.6}}),
             QString("These points were taken by their position, not by their name. Please "
                     "check them:\r\n\"Dlta\" at 48.50000 N 9.00000 E as DELTA, Delta, 151 m "
                     "away"));
    QVERIFY(byPositionMessage({{p, "D", 150.4}}).endsWith("150 m away"));
  }

  void pointsTakenByPositionAreNamed() {
    ExchangeTask task;
    // Dlta lies 150 m from Delta and is taken by position. It is named once although the course
    // holds it twice. There is no own take-off and no home field, so Alpha, the first point, is
    // take-off and landing, which makes six entries.
    task.course = {at("Alpha", 0), at("Dlta", 30), at("Alpha", 0), at("Dlta", 30)};
    const TaskImport imported = importTask(task, cupLines(), {});
    QCOMPARE(imported.selection.size(), 6);
    QCOMPARE(imported.byPosition.size(), 1);
    QCOMPARE(byPositionMessage(imported.byPosition),
             QString("These points were taken by their position, not by their name. Please "
                     "check them:\r\n\"Dlta\" at 48.50000 N 9.00000 E as DELTA, Delta, 150 m "
                     "away"));
  }
};

// No application object is made, as these tests touch no widgets.
QTEST_APPLESS_MAIN(TaskMatchTest)
#include "taskmatch_test.moc"
