/*
 * Tests the OpenAir airspace reader at every level: height and coordinate parsing, whole records
 * read from fixture files or from byte buffers, the points cut for circles and arcs, skipped and
 * degenerate records, refused files, recognising OpenAir by content, and sorting airspaces into
 * kinds. Most checks are data-driven: each `_data` slot fills rows that its namesake fetches with
 * QFETCH and runs through a single call. `record` builds a one-record buffer around given
 * geometry, `named` finds a read airspace by name, and `chordSagitta` measures how far a cut
 * circle's chords fall inside the true circle.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "airspace/airspacekind.h"
#include "airspace/geodesy.h"
#include "airspace/openaircoord.h"
#include "airspace/openairreader.h"
#include "support/testfiles.h"

using namespace vantari;

// Registers the enum as a metatype, which QTest::addColumn and QFETCH need before the enum can be
// a column of readsHeights_data.
Q_DECLARE_METATYPE(AirspaceHeight::Reference)

namespace {

// An airspace file of one record with the given geometry lines.
QByteArray record(const QByteArray& geometry) {
  // Fixes class D, name T, floor GND and ceiling FL 100, so only the geometry differs between
  // rows; geometry that ends in a newline lets a second record's AC start its own line when
  // buffers are joined.
  return "AC D\nAN T\nAL GND\nAH FL 100\n" + geometry;
}

// Returns a pointer into `read.airspaces`, which is valid only while `read` lives; gives null when
// no name matches and the first airspace when a name repeats.
const Airspace* named(const AirspaceRead& read, const QString& name) {
  for (const Airspace& a : read.airspaces)
    if (a.name == name)
      return &a;
  return nullptr;
}

// How far the straight line p-q, in degrees, strays from the circle of `radius` around
// `centre` at its middle (the chord's sagitta, where it is largest).
double chordSagitta(const GeoPoint& centre, double radius, const GeoPoint& p, const GeoPoint& q) {
  // The midpoint is the plain average of latitudes and longitudes; with `radius` in metres, as the
  // caller passes it, the result is in metres, e.g. radius 5556 m and a midpoint 5550 m from the
  // centre give 6 m.
  return radius - distanceMetres(centre, {(p.lat + q.lat) / 2, (p.lon + q.lon) / 2});
}

}  // namespace

class OpenAirReaderTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row gives the text, the reference it must resolve to and its height in metres; a bare
  // number is feet above MSL (3500 × 0.3048 = 1066.8), FL 95 is 9500 ft = 2895.6 m, "5000ft STD"
  // counts as a flight level, and UNL carries 0 m.
  void readsHeights_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<AirspaceHeight::Reference>("reference");
    QTest::addColumn<double>("metres");
    using R = AirspaceHeight::Reference;
    QTest::newRow("bare number is feet MSL") << "3500" << R::MeanSeaLevel << 1066.8;
    QTest::newRow("feet MSL") << "2500ft MSL" << R::MeanSeaLevel << 762.0;
    QTest::newRow("FT AMSL") << "2500 FT AMSL" << R::MeanSeaLevel << 762.0;
    QTest::newRow("metres MSL") << "3000m MSL" << R::MeanSeaLevel << 3000.0;
    QTest::newRow("feet AGL") << "1500ft AGL" << R::Ground << 457.2;
    QTest::newRow("feet GND") << "1000 ft GND" << R::Ground << 304.8;
    QTest::newRow("GND alone") << "GND" << R::Ground << 0.0;
    QTest::newRow("SFC alone") << "SFC" << R::Ground << 0.0;
    QTest::newRow("flight level") << "FL 95" << R::FlightLevel << 2895.6;
    QTest::newRow("flight level, no blank") << "fl125" << R::FlightLevel << 3810.0;
    QTest::newRow("feet STD") << "5000ft STD" << R::FlightLevel << 1524.0;
    QTest::newRow("unlimited") << "UNL" << R::Unlimited << 0.0;
  }
  void readsHeights() {
    QFETCH(QString, text);
    QFETCH(AirspaceHeight::Reference, reference);
    QFETCH(double, metres);
    // A refused text gives an empty result, so it is tested before being dereferenced.
    const auto h = parseAirspaceHeight(text);
    QVERIFY(h);
    QCOMPARE(h->reference, reference);
    // Feet-to-metre conversion leaves floating-point rest, so heights only need to agree within 1
    // cm.
    QVERIFY2(std::abs(h->metres - metres) < 0.01, qPrintable(QString::number(h->metres)));
    // The original text is kept exactly as written, e.g. "fl125" keeps its small letters.
    QCOMPARE(h->text, text);
  }

  // A height with no number, free words, two references at once, FL without a level, or a minus
  // sign must all be refused.
  void refusesHeights_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("words") << "see NOTAM";
    QTest::newRow("two references") << "1000ft MSL AGL";
    QTest::newRow("FL without number") << "FL";
    QTest::newRow("negative") << "-100ft";
  }
  void refusesHeights() {
    QFETCH(QString, text);
    QVERIFY(!parseAirspaceHeight(text));
  }

  // Checked against a planned altitude of 3000 m: 9842 ft is 2999.84 m and counts, 3000 m counts
  // because the limit is inclusive, FL 99 is 9900 ft = 3017.52 m and does not, a floor measured
  // from the ground counts even at 5000 m, and UNL never does.
  void floorCountsBelowThePlannedAltitude_data() {
    QTest::addColumn<QString>("floor");
    QTest::addColumn<bool>("counts");
    QTest::newRow("MSL below 3000 m") << "9842ft MSL" << true;
    QTest::newRow("MSL at 3000 m") << "3000m MSL" << true;
    QTest::newRow("MSL just above") << "3001m MSL" << false;
    QTest::newRow("FL 95 below") << "FL 95" << true;
    QTest::newRow("FL 99 above (3017.5 m)") << "FL 99" << false;
    QTest::newRow("high AGL floor counts from the ground") << "5000m AGL" << true;
    QTest::newRow("unlimited floor never") << "UNL" << false;
  }
  void floorCountsBelowThePlannedAltitude() {
    QFETCH(QString, floor);
    QFETCH(bool, counts);
    // Dereferenced without a check, so every floor in the table must parse.
    QCOMPARE(floorCountsBelow(*parseAirspaceHeight(floor), 3000), counts);
  }

  // A coordinate is degrees:minutes:seconds or degrees:minutes with decimals; 52:30:36N gives 52 +
  // 30/60 + 36/3600 = 52.51, and S and W make the value negative, e.g. 33:52.500S gives −33.875.
  void readsCoordinates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<GeoPoint>>("points");
    QTest::newRow("seconds, blanks")
        << "52:30:00 N 013:20:00 E" << QList<GeoPoint>{{52.5, 13 + 1.0 / 3}};
    QTest::newRow("seconds, no blanks")
        << "52:30:36N 013:20:00E" << QList<GeoPoint>{{52.51, 13 + 1.0 / 3}};
    QTest::newRow("decimal minutes, south west")
        << "33:52.500S 151:12.250W" << QList<GeoPoint>{{-33.875, -(151 + 12.25 / 60)}};
    QTest::newRow("small letters") << "10:00:00s 020:00:00w" << QList<GeoPoint>{{-10, -20}};
    QTest::newRow("two pairs and a comma") << "48:15:00N 011:18:00E, 48:15:00N 011:12:00E"
                                           << QList<GeoPoint>{{48.25, 11.3}, {48.25, 11.2}};
    QTest::newRow("comment after") << "50:00:00N 010:00:00E * corner" << QList<GeoPoint>{{50, 10}};
  }
  void readsCoordinates() {
    QFETCH(QString, text);
    QFETCH(QList<GeoPoint>, points);
    // Returns an empty result on refusal, otherwise every pair in the text in order, whether
    // separated by a blank or a comma.
    const auto read = parseOpenAirPoints(text);
    QVERIFY(read);
    QCOMPARE(read->size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
      // Compared within 1e-9 degrees, since sums of fractions such as 1/3 are not exact.
      QVERIFY(std::abs(read->at(i).lat - points[i].lat) < 1e-9);
      QVERIFY(std::abs(read->at(i).lon - points[i].lon) < 1e-9);
    }
  }

  // Minutes and seconds must stay below 60, latitude at most 90 and longitude at most 180;
  // latitude must come first, both hemispheres must be given, only a `*` comment may follow, and
  // only the last field may have decimals.
  void refusesCoordinates_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("60 minutes") << "52:60:00N 013:20:00E";
    QTest::newRow("60 seconds") << "52:30:60N 013:20:00E";
    QTest::newRow("latitude over 90") << "91:00:00N 013:20:00E";
    QTest::newRow("longitude over 180") << "52:00:00N 181:00:00E";
    QTest::newRow("hemispheres swapped") << "013:20:00E 52:30:00N";
    QTest::newRow("no hemisphere") << "52:30:00 013:20:00E";
    QTest::newRow("trailing junk") << "52:30:00N 013:20:00E x";
    QTest::newRow("decimal minutes and seconds") << "52:30.5:10N 013:20:00E";
  }
  void refusesCoordinates() {
    QFETCH(QString, text);
    QVERIFY(!parseOpenAirPoints(text));
  }

  void readsRecordsAsWritten() {
    // Reads the fixture through the file path, so the path variant is tested as well as the byte
    // buffers used elsewhere.
    const AirspaceRead read = readOpenAirFile(test::fixturePath(QStringLiteral("along.txt")));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QVERIFY(read.skipped.isEmpty());
    QCOMPARE(read.airspaces.size(), 5);
    const Airspace* ctr = named(read, QStringLiteral("Bravo CTR"));
    QVERIFY(ctr);
    QCOMPARE(ctr->airspaceClass, QStringLiteral("D"));
    QCOMPARE(ctr->type, QStringLiteral("CTR"));
    QCOMPARE(ctr->floor.text, QStringLiteral("GND"));
    QCOMPARE(ctr->ceiling.text, QStringLiteral("2500ft MSL"));
    // The line number the reader records for the record.
    QCOMPARE(ctr->line, 5);
    QCOMPARE(airspaceKind(*ctr), QStringLiteral("CTR"));
    // The class and the type together, joined by a comma.
    QCOMPARE(airspaceClassText(*ctr), QStringLiteral("D, CTR"));
    const Airspace* range = named(read, QStringLiteral("Range R-1"));
    QVERIFY(range);
    QCOMPARE(range->outline.size(), 4);
    // Compared exactly: 48°10′ N is 48 + 10/60, and the point is kept as written, not recomputed.
    QCOMPARE(range->outline[2], (GeoPoint{48 + 10.0 / 60, 11.4}));
  }

  void readsEncodingsAndLineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The name's "ü" is two UTF-8 bytes here; the Windows-1252 row spells it as the single byte
    // 0xFC, and the reader must turn each form into the same name.
    const QByteArray body = "AN Z\xC3\xBCrich\nAL GND\nAH FL 100\nV X=47:27:00N 008:33:00E\nDC 5\n";
    QTest::newRow("UTF-8, LF") << "AC D\n" + body;
    QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF"
                                        "AC D\n" +
                                            body;
    QTest::newRow("Windows-1252, CR LF") << QByteArray(
        "AC D\r\nAN Z\xFCrich\r\nAL GND\r\nAH FL 100\r\nV X=47:27:00N 008:33:00E\r\nDC 5\r\n");
    QTest::newRow("UTF-16 with mark") << test::utf16le(QString::fromUtf8("AC D\r\n" + body));
  }
  void readsEncodingsAndLineEnds() {
    QFETCH(QByteArray, bytes);
    const AirspaceRead read = readOpenAir(bytes, QStringLiteral("f.txt"));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.airspaces.size(), 1);
    QCOMPARE(read.airspaces[0].name, QString::fromUtf8("Z\xC3\xBCrich"));
    QCOMPARE(read.airspaces[0].line, 1);
  }

  // Every point of a cut circle lies on it, and no chord strays 50 m from it, small or large.
  void cutsCirclesWithin50Metres_data() {
    // Radii from 0.3 to 300 NM, so point spacing is tested on both small and large circles.
    QTest::addColumn<double>("radiusNm");
    QTest::newRow("0.3 NM") << 0.3;
    QTest::newRow("3 NM") << 3.0;
    QTest::newRow("40 NM") << 40.0;
    QTest::newRow("300 NM") << 300.0;
  }
  void cutsCirclesWithin50Metres() {
    QFETCH(double, radiusNm);
    const AirspaceRead read = readOpenAir(
        record("V X=60:00:00N 010:00:00E\nDC " + QByteArray::number(radiusNm) + "\n"), "c.txt");
    QCOMPARE(read.airspaces.size(), 1);
    const QList<GeoPoint>& outline = read.airspaces[0].outline;
    const GeoPoint centre{60, 10};
    const double r = radiusNm * kNauticalMileMetres;
    // At least 8 points, so even the smallest circle remains an area.
    QVERIFY(outline.size() >= 8);
    for (qsizetype i = 0; i < outline.size(); ++i) {
      // Each point lies within 0.5 m of the true radius.
      QVERIFY(std::abs(distanceMetres(centre, outline[i]) - r) < 0.5);
      // The modulo wraps the index so that the closing chord from the last point back to the first
      // is checked as well.
      const double sagitta = chordSagitta(centre, r, outline[i], outline[(i + 1) % outline.size()]);
      QVERIFY2(sagitta <= kArcToleranceMetres, qPrintable(QString::number(sagitta)));
    }
  }

  // DA runs clockwise by default and counter-clockwise after V D=-, from bearing to bearing; DB
  // ends at its points as written; the direction is reset for the next record.
  void cutsArcs_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("firstBearing");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<double>("lastBearing");
    // DA gives radius, start bearing and end bearing; the DB row's first point is due north of the
    // centre and its second about due east, so bearings 0 and 90 are expected.
    QTest::newRow("DA clockwise") << QByteArray("DA 5,0,90\nDP 50:00:00N 010:00:00E\n") << 0.0
                                  << true << 90.0;
    QTest::newRow("DA counter-clockwise")
        << QByteArray("V D=-\nDA 5,90,0\nDP 50:00:00N 010:00:00E\n") << 90.0 << false << 0.0;
    QTest::newRow("DA through north")
        << QByteArray("DA 5,350,10\nDP 50:00:00N 010:00:00E\n") << 350.0 << true << 10.0;
    QTest::newRow("DB clockwise")
        << QByteArray("DB 50:05:00N 010:00:00E, 50:00:00N 010:07:46E\nDP 50:00:00N 010:00:00E\n")
        << 0.0 << true << 90.0;
  }
  void cutsArcs() {
    QFETCH(QByteArray, text);
    QFETCH(double, firstBearing);
    QFETCH(bool, clockwise);
    QFETCH(double, lastBearing);
    const AirspaceRead read = readOpenAir(record("V X=50:00:00N 010:00:00E\n" + text), "a.txt");
    QCOMPARE(read.airspaces.size(), 1);
    const QList<GeoPoint>& o = read.airspaces[0].outline;
    const GeoPoint centre{50, 10};
    // `remainder` folds a difference into −180…180, so 359° against 1° gives 2°, within the 1.5°
    // tolerance only if the bearings are near each other.
    const auto near = [](double a, double b) { return std::abs(std::remainder(a - b, 360)) < 1.5; };
    QVERIFY(near(bearingDegrees(centre, o.first()), firstBearing));
    // A positive turn from the first point to the second means the bearing grew, i.e. clockwise;
    // e.g. 350° then 355° gives +5.
    const double turn = std::remainder(bearingDegrees(centre, o[1]) - firstBearing, 360);
    QCOMPARE(turn > 0, clockwise);
    // The second point must be a short step along the arc, not a jump around the circle.
    QVERIFY(std::abs(turn) < 20);
    // The last point is the DP at the centre itself, where the bearing is undefined, so the arc's
    // end is taken from the point before it.
    QVERIFY(near(bearingDegrees(centre, o[o.size() - 2]), lastBearing));
  }

  void directionIsResetForEachRecord() {
    // The first record turns counter-clockwise after V D=-, and the second gives no direction, so
    // it must fall back to clockwise.
    const QByteArray two =
        record("V X=50:00:00N 010:00:00E\nV D=-\nDA 5,90,0\nDP 50:00:00N 010:00:00E\n") +
        record("V X=50:00:00N 010:00:00E\nDA 5,0,90\nDP 50:00:00N 010:00:00E\n");
    const AirspaceRead read = readOpenAir(two, "d.txt");
    QCOMPARE(read.airspaces.size(), 2);
    const QList<GeoPoint>& o = read.airspaces[1].outline;
    // The bearing grows from the first point to the second, so the second arc runs clockwise.
    QVERIFY(bearingDegrees({50, 10}, o[1]) > bearingDegrees({50, 10}, o[0]));
    QVERIFY(o.size() < 40);  // a quarter circle, not three quarters
  }

  void skipsBrokenRecordsAndNamesTheirLines() {
    const AirspaceRead read = readOpenAirFile(test::fixturePath(QStringLiteral("broken.txt")));
    // Skipped records are reported in `skipped`, not as an error, as long as some records are
    // read.
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.airspaces.size(), 2);
    QCOMPARE(read.airspaces[0].name, QStringLiteral("Good One"));
    QCOMPARE(read.airspaces[1].name, QStringLiteral("Good Two"));
    QCOMPARE(skippedAirspaceMessage(QStringLiteral("broken.txt"), read.skipped),
             QStringLiteral("Airspace file \"broken.txt\": 4 broken records skipped: "
                            "line 10 (no floor), line 17 (fewer than 3 points), "
                            "line 24 (no class), line 32 (circle without centre on line 36)."));
  }

  // Degenerate geometry gives a skipped record or an area, never a crash or a hang.
  void degenerateGeometry_data() {
    // Each row gives the geometry and how many airspaces it yields, 0 or 1.
    QTest::addColumn<QByteArray>("geometry");
    QTest::addColumn<int>("airspaces");
    QTest::newRow("zero radius") << QByteArray("V X=50:00:00N 010:00:00E\nDC 0\n") << 0;
    QTest::newRow("negative radius") << QByteArray("V X=50:00:00N 010:00:00E\nDC -2\n") << 0;
    QTest::newRow("huge radius") << QByteArray("V X=50:00:00N 010:00:00E\nDC 1e300\n") << 0;
    QTest::newRow("not a number") << QByteArray("V X=50:00:00N 010:00:00E\nDC nan\n") << 0;
    QTest::newRow("arc of 0 degrees alone")
        << QByteArray("V X=50:00:00N 010:00:00E\nDA 2,40,40\n") << 0;
    QTest::newRow("arc of 360 degrees")
        << QByteArray("V X=50:00:00N 010:00:00E\nDA 2,0,360\n") << 1;
    QTest::newRow("arc of zero radius")
        << QByteArray("V X=50:00:00N 010:00:00E\nDB 50:00:00N 010:00:00E, 50:01:00N 010:00:00E\n")
        << 0;
    QTest::newRow("polygon crossing itself")
        << QByteArray(
               "DP 50:00:00N 010:00:00E\nDP 50:10:00N 010:10:00E\nDP 50:10:00N 010:00:00E\n"
               "DP 50:00:00N 010:10:00E\n")
        << 1;
    QTest::newRow("same point three times")
        << QByteArray("DP 50:00:00N 010:00:00E\nDP 50:00:00N 010:00:00E\nDP 50:00:00N 010:00:00E\n")
        << 0;
    QTest::newRow("across 180 degrees")
        << QByteArray("DP 10:00:00S 179:50:00E\nDP 10:10:00S 179:50:00W\nDP 10:20:00S 179:50:00E\n")
        << 1;
    QTest::newRow("circle at the pole") << QByteArray("V X=89:59:00N 000:00:00E\nDC 5\n") << 1;
  }
  void degenerateGeometry() {
    QFETCH(QByteArray, geometry);
    QFETCH(int, airspaces);
    // A valid triangle follows each row's record, showing that reading carries on after it; hence
    // one extra airspace, and exactly one skipped record when the row yields none.
    const AirspaceRead read = readOpenAir(
        record(geometry) +
            record("DP 1:00:00N 1:00:00E\nDP 1:01:00N 1:00:00E\nDP 1:00:00N 1:01:00E\n"),
        "g.txt");
    QCOMPARE(read.airspaces.size(), airspaces + 1);
    QCOMPARE(read.skipped.size(), 1 - airspaces);
    // No two neighbouring points may be more than 180° of longitude apart, so an outline across
    // the 180° meridian must keep its longitudes continuous instead of jumping from +179.83 to
    // −179.83.
    for (const Airspace& a : read.airspaces)
      for (qsizetype i = 1; i < a.outline.size(); ++i)
        QVERIFY(std::abs(a.outline[i].lon - a.outline[i - 1].lon) <= 180);
  }

  // An empty buffer, another file format and a file of only broken records all give the same
  // message.
  void refusesFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "\"f.txt\" holds no airspace.";
    QTest::newRow("a CUP file") << QByteArray("name,code,country,lat,lon,elev,style\n")
                                << "\"f.txt\" holds no airspace.";
    QTest::newRow("only broken records")
        << QByteArray("AC D\nAN X\n") << "\"f.txt\" holds no airspace.";
  }
  void refusesFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const AirspaceRead read = readOpenAir(bytes, QStringLiteral("f.txt"));
    QCOMPARE(read.error, error);
    QVERIFY(read.airspaces.isEmpty());
  }

  void refusesFilesOver50Megabytes() {
    // The temporary folder and its file are removed when `dir` is destroyed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(record("V X=50:00:00N 010:00:00E\nDC 2\n"));
    // Pads the file with zero bytes to one byte over the limit; the size is checked before any
    // content is read.
    QVERIFY(f.resize(kMaxAirspaceFileBytes + 1));
    f.close();
    QCOMPARE(readOpenAirFile(path).error,
             QStringLiteral("\"big.txt\" is larger than 50 MB and was not read."));
    // At exactly the limit the file is read, so the limit is inclusive.
    QVERIFY(f.resize(kMaxAirspaceFileBytes));
    QVERIFY(readOpenAirFile(path).error.isEmpty());
  }

  // Only the start of a file is given; an AC line must be followed by more OpenAir lines, so "AC
  // D" followed by prose fails, while leading comments and blank lines are passed over.
  void recognisesOpenAirByContent_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("openAir");
    QTest::newRow("fixture") << test::readFile(test::fixturePath("along.txt")) << true;
    QTest::newRow("comments first") << QByteArray("* x\r\n\r\nAC D\r\nAN T\r\nAL GND\r\n") << true;
    QTest::newRow("CUP file") << QByteArray("name,code,country,lat,lon,elev,style\n\"A\",A,DE\n")
                              << false;
    QTest::newRow("XCTSK text") << QByteArray("XCTSK:{\"taskType\":\"CLASSIC\"}") << false;
    QTest::newRow("prose beginning with AC") << QByteArray("ACME notes\nAnother line\n") << false;
    QTest::newRow("AC then prose") << QByteArray("AC D\nAnd then some text\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  void recognisesOpenAirByContent() {
    QFETCH(QByteArray, head);
    QFETCH(bool, openAir);
    QCOMPARE(looksLikeOpenAir(head), openAir);
  }

  // Classes F and G and FIR are left out of the default kinds; class D is included.
  void defaultKinds() {
    QCOMPARE(defaultAirspaceKinds().contains(QStringLiteral("F")), false);
    QCOMPARE(defaultAirspaceKinds().contains(QStringLiteral("G")), false);
    QCOMPARE(defaultAirspaceKinds().contains(QStringLiteral("FIR")), false);
    QCOMPARE(defaultAirspaceKinds().contains(QStringLiteral("D")), true);
  }

  // A type of CTR or FIR, or UIR read as FIR, overrides the class, while TMA does not; long class
  // names map to their letters, a type written in the class position is kept, and UNC or unknown
  // classes become Other.
  void kindOfAirspace_data() {
    QTest::addColumn<QString>("airspaceClass");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kind");
    QTest::newRow("class letter") << "C"
                                  << ""
                                  << "C";
    QTest::newRow("class with TMA type") << "D"
                                         << "TMA"
                                         << "D";
    QTest::newRow("type CTR wins") << "D"
                                   << "CTR"
                                   << "CTR";
    QTest::newRow("type FIR wins") << "E"
                                   << "FIR"
                                   << "FIR";
    QTest::newRow("UIR") << ""
                         << "UIR"
                         << "FIR";
    QTest::newRow("classic R") << "R"
                               << ""
                               << "R";
    QTest::newRow("long name") << "RESTRICTED"
                               << ""
                               << "R";
    QTest::newRow("danger") << "DANGER"
                            << ""
                            << "Q";
    QTest::newRow("glider prohibited") << "GP"
                                       << ""
                                       << "GP";
    QTest::newRow("type in AC") << "TMZ"
                                << ""
                                << "TMZ";
    QTest::newRow("unclassified") << "UNC"
                                  << ""
                                  << "Other";
    QTest::newRow("unknown") << "XYZ"
                             << ""
                             << "Other";
  }
  void kindOfAirspace() {
    QFETCH(QString, airspaceClass);
    QFETCH(QString, type);
    QFETCH(QString, kind);
    Airspace a;
    a.airspaceClass = airspaceClass;
    a.type = type;
    QCOMPARE(airspaceKind(a), kind);
  }
};

// A core application without widgets is enough for these tests.
QTEST_GUILESS_MAIN(OpenAirReaderTest)
#include "openairreader_test.moc"
