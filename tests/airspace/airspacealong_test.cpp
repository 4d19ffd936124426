/*
 * Qt Test cases for the list of airspaces along a task and for cutting legs along great circles.
 * listsAirspaceAlongTheTask flies routes over the fixture along.txt with varied kind filters and
 * height limits and compares the sheet lines. Other cases read OpenAir text written inline to
 * check repeated stretches and degenerate outlines. The geodesy cases sample the true great-circle
 * path and measure its distance to greatCircleLine's polyline in a local flat projection.
 * alongIndex reads the fixture once, and every row shares it.
 */
#include <QTest>
#include <cmath>
#include <numbers>

#include "airspace/airspacealong.h"
#include "airspace/airspacealongtext.h"
#include "airspace/airspacekind.h"
#include "airspace/geodesy.h"
#include "airspace/openairreader.h"
#include "support/testfiles.h"

using namespace vantari;

// Registers both types so addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(vantari::GeoPoint)
Q_DECLARE_METATYPE(vantari::RoutePoint)

namespace {

// The task over tests/airspace/fixtures/along.txt: A (48N 11E), B (48N 12E), C (48:30N 11:30E).
const GeoPoint kA{48, 11}, kB{48, 12}, kC{48.5, 11.5};

// The start and finish are both at A, so the last leg closes the triangle.
QList<RoutePoint> triangle() {
  return {{"Start A", kA}, {"TP 1 B", kB}, {"TP 2 C", kC}, {"Finish A", kA}};
}

AirspaceIndex& alongIndex() {
  // A function-local static: the fixture is read on the first call only.
  static AirspaceIndex index(
      readOpenAirFile(test::fixturePath(QStringLiteral("along.txt"))).airspaces);
  return index;
}

QStringList sheetTexts(const QList<RoutePoint>& route, const AirspaceFilter& filter) {
  const AirspaceAlongTask along = airspaceAlongTask(alongIndex(), route, filter);
  QStringList texts;
  for (const AirspaceSheetLine& l : airspaceSheetLines(along, route, alongIndex().airspaces()))
    texts.append(l.text);
  return texts;
}

// Distance in metres from p to the segment a-b, in a flat projection around p.
double toSegmentMetres(const GeoPoint& p, const GeoPoint& a, const GeoPoint& b) {
  // p is the origin; longitude degrees are scaled by cos(lat). At 48° the factor is about 0.669,
  // so 1° of longitude is about 74.4 km.
  const double k = std::cos(p.lat * std::numbers::pi / 180);
  const double ax = (a.lon - p.lon) * k, ay = a.lat - p.lat;
  const double bx = (b.lon - p.lon) * k, by = b.lat - p.lat;
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // t places the foot of the perpendicular from p, clamped to the segment's ends; a segment of
  // zero length is measured from a.
  const double t = len2 > 0 ? std::clamp(-(ax * dx + ay * dy) / len2, 0.0, 1.0) : 0.0;
  const double degrees = std::hypot(ax + t * dx, ay + t * dy);
  // Degrees of arc become metres on the sphere.
  return degrees * std::numbers::pi / 180 * kEarthRadiusMetres;
}

}  // namespace

class AirspaceAlongTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The sheet's section for a task over the hand-written airspaces.
  void listsAirspaceAlongTheTask_data() {
    QTest::addColumn<QList<RoutePoint>>("route");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<double>("highest");
    QTest::addColumn<QStringList>("lines");
    const QStringList defaults = defaultAirspaceKinds();
    // The circle's true border is at km 68.85 of the first leg and km 5.56 of the second, the
    // arc's at km 29.67 and 37.08 of the last; their cut outlines lie up to 40 m inside.
    const QString ctr = "Bravo CTR, D, CTR, GND to 2500ft MSL";
    const QString range = "Range R-1, R, SFC to FL 95: from km 22.3 to km 29.8";
    const QString arc = "Delta Arc, Q, 1500ft AGL to 3000m MSL: from km 29.7 to km 37.0";
    QTest::newRow("default classes, 3000 m") << triangle() << defaults << 3000.0
                                             << QStringList{"Start A - TP 1 B",
                                                            range,
                                                            ctr + ": from km 68.9 to km 74.4",
                                                            "TP 1 B - TP 2 C",
                                                            ctr + ": from km 0.0 to km 5.5",
                                                            "TP 2 C - Finish A",
                                                            arc,
                                                            "TP 1 B lies inside " + ctr};
    // FL 125 is about 3810 m: above 3000 m, which leaves the High TMA out of the first row, but
    // below 4000 m.
    QTest::newRow("planned up to 4000 m: the high TMA counts")
        << triangle() << defaults << 4000.0
        << QStringList{"Start A - TP 1 B",
                       range,
                       "High TMA, C, FL 125 to FL 195: from km 37.2 to km 44.6",
                       ctr + ": from km 68.9 to km 74.4",
                       "TP 1 B - TP 2 C",
                       ctr + ": from km 0.0 to km 5.5",
                       "TP 2 C - Finish A",
                       arc,
                       "TP 1 B lies inside " + ctr};
    // With only R ticked, the CTR, the arc and the TMA drop out.
    QTest::newRow("only restricted areas")
        << triangle() << QStringList{"R"} << 3000.0 << QStringList{"Start A - TP 1 B", range};
    // Start and finish inside the FIR each get their own line after the leg.
    QTest::newRow("FIR ticked: every point inside it")
        << QList<RoutePoint>{{"Start A", kA}, {"Finish C", kC}} << QStringList{"FIR"} << 3000.0
        << QStringList{"Start A - Finish C",
                       "Test FIR, E, FIR, GND to FL 660: from km 0.0 to km 66.8",
                       "Start A lies inside Test FIR, E, FIR, GND to FL 660",
                       "Finish C lies inside Test FIR, E, FIR, GND to FL 660"};
    QTest::newRow("far away") << QList<RoutePoint>{{"Start X", {10, 10}}, {"Finish Y", {10, 11}}}
                              << defaults << 3000.0 << QStringList{"No airspace along the task"};
    QTest::newRow("nothing ticked")
        << triangle() << QStringList{} << 3000.0 << QStringList{"No airspace along the task"};
    // A leg of zero length gets no leg heading, only the lines for the points inside the CTR.
    QTest::newRow("a leg of one point")
        << QList<RoutePoint>{{"Start B", kB}, {"Finish B", kB}} << defaults << 3000.0
        << QStringList{"Start B lies inside " + ctr, "Finish B lies inside " + ctr};
  }
  void listsAirspaceAlongTheTask() {
    QFETCH(QList<RoutePoint>, route);
    QFETCH(QStringList, kinds);
    QFETCH(double, highest);
    QFETCH(QStringList, lines);
    // The filter is built from the ticked kinds and the highest planned altitude in metres.
    QCOMPARE(sheetTexts(route, {kinds, highest}), lines);
  }

  // A leg that leaves and enters the same airspace twice lists both stretches.
  void listsEveryStretchOfOneAirspace() {
    // A U-shaped outline: between 11:10E and 11:20E it reaches only up to 47:55N. The route along
    // 48N is therefore inside from 11:00 to 11:10, outside, and inside again from 11:20 to 11:30.
    const AirspaceRead read = readOpenAir(
        "AC R\nAN U\nAL GND\nAH FL 100\n"
        "DP 47:50:00N 011:00:00E\nDP 48:10:00N 011:00:00E\nDP 48:10:00N 011:10:00E\n"
        "DP 47:55:00N 011:10:00E\nDP 47:55:00N 011:20:00E\nDP 48:10:00N 011:20:00E\n"
        "DP 48:10:00N 011:30:00E\nDP 47:50:00N 011:30:00E\n",
        "u.txt");
    AirspaceIndex index(read.airspaces);
    const QList<RoutePoint> route{{"S", {48, 10.9}}, {"F", {48, 11.6}}};
    const AirspaceAlongTask along = airspaceAlongTask(index, route, {{"R"}, 3000});
    QCOMPARE(along.legs.size(), 1);
    QCOMPARE(along.legs[0].airspaces.size(), 1);
    QCOMPARE(along.legs[0].airspaces[0].stretches.size(), 2);
  }

  // A self-crossing outline and an area across 180° are drawn and checked, never a crash.
  void checksDegenerateAreas_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<RoutePoint>>("route");
    QTest::addColumn<int>("legAirspaces");
    // The edges of the bow tie cross each other, and the route at 50.02N passes through its lower
    // half.
    QTest::newRow("bow tie")
        << QByteArray(
               "AC R\nAN Bow\nAL GND\nAH FL 100\nDP 50:00:00N 010:00:00E\n"
               "DP 50:10:00N 010:10:00E\nDP 50:10:00N 010:00:00E\nDP 50:00:00N 010:10:00E\n")
        << QList<RoutePoint>{{"S", {50.02, 9.9}}, {"F", {50.02, 10.3}}} << 1;
    // The area spans 179:50E to 179:50W; the route from 179.7 to 179.9 enters it at about 179.83.
    QTest::newRow("across 180 degrees")
        << QByteArray(
               "AC R\nAN Dateline\nAL GND\nAH FL 100\nDP 10:00:00S 179:50:00E\n"
               "DP 10:00:00S 179:50:00W\nDP 10:20:00S 179:50:00W\nDP 10:20:00S 179:50:00E\n")
        << QList<RoutePoint>{{"S", {-10.1, 179.7}}, {"F", {-10.1, 179.9}}} << 1;
  }
  void checksDegenerateAreas() {
    QFETCH(QByteArray, file);
    QFETCH(QList<RoutePoint>, route);
    QFETCH(int, legAirspaces);
    AirspaceIndex index(readOpenAir(file, "d.txt").airspaces);
    const AirspaceAlongTask along = airspaceAlongTask(index, route, {{"R"}, 3000});
    QCOMPARE(along.legs[0].airspaces.size(), legAirspaces);
  }

  // A leg is a great-circle line: its cut stays within 50 m of it, up to 300 km and beyond, at
  // every latitude and direction.
  void cutsLegsWithin50Metres_data() {
    QTest::addColumn<GeoPoint>("from");
    QTest::addColumn<double>("bearing");
    QTest::addColumn<double>("km");
    QTest::newRow("300 km east at 48N") << GeoPoint{48, 11} << 90.0 << 300.0;
    QTest::newRow("300 km east at 65N") << GeoPoint{65, 20} << 90.0 << 300.0;
    QTest::newRow("300 km north-east at 45S") << GeoPoint{-45, 170} << 45.0 << 300.0;
    QTest::newRow("300 km north") << GeoPoint{46, 7} << 0.0 << 300.0;
    QTest::newRow("1000 km west at 55N") << GeoPoint{55, 10} << 270.0 << 1000.0;
    QTest::newRow("across 180 degrees") << GeoPoint{-20, 178} << 100.0 << 500.0;
  }
  void cutsLegsWithin50Metres() {
    QFETCH(GeoPoint, from);
    QFETCH(double, bearing);
    QFETCH(double, km);
    const GeoPoint to = destination(from, bearing, km * 1000);
    const QList<GeoPoint> line = greatCircleLine(from, to);
    QVERIFY(line.size() >= 2);
    QCOMPARE(line.first(), from);
    double worst = 0;
    // 1001 samples along the true path, both ends included.
    for (int i = 0; i <= 1000; ++i) {
      GeoPoint p = destination(from, bearing, km * 1000 * i / 1000);
      // Keeps the sample's longitude within 180° of the start's: -179.5 with a start at 178
      // becomes 180.5.
      p.lon = from.lon + std::remainder(p.lon - from.lon, 360.0);
      double nearest = 1e12;
      for (qsizetype k = 0; k + 1 < line.size(); ++k)
        nearest = std::min(nearest, toSegmentMetres(p, line[k], line[k + 1]));
      worst = std::max(worst, nearest);
    }
    QVERIFY2(worst <= kArcToleranceMetres, qPrintable(QString::number(worst)));
  }

  // Without cutting, a 300 km leg at 48N strays several hundred metres: the table above would
  // catch a line drawn straight in degrees.
  void aStraightLineInDegreesStrays() {
    // The middle of the great circle is compared with the straight segment drawn in degrees
    // between the same ends.
    const GeoPoint from{48, 11}, to = destination(from, 90, 300000);
    const GeoPoint middle = greatCirclePoint(from, to, 0.5);
    QVERIFY(toSegmentMetres(middle, from, to) > 500);
  }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(AirspaceAlongTest)
#include "airspacealong_test.moc"
