/*
 * Tests how a task is built from a selection of CUP entries by selectionTask, and how that task
 * becomes an ExchangeTask. It also covers CUP elevation parsing, leg lengths and true courses, the
 * FAI triangle rule, and the stand-alone CUP file that the program reads back. fileLines() is the
 * raw file and normaliseCupLines must run on it before lookups. entries() turns codes into
 * selection lines. The rows show the selection order: take-off, start, turnpoints, finish,
 * landing.
 */
#include <QTemporaryDir>
#include <QTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "exchange/cuptaskreader.h"
#include "exchange/cupwriter.h"
#include "exchange/selectiontask.h"
#include "exchange/tasklegs.h"
#include "library/tasklibrary.h"
#include "task/taskdistance.h"

using namespace vantari;

namespace {

// A CUP file as it stands on disk: a name with a comma, one with quotes, & and < and letters
// beyond ASCII, a height in feet, an empty code and a line with a damaged latitude.
QStringList fileLines() {
  // The header row comes out again unchanged as the first line of the stand-alone file, and the
  // marker row ends the waypoints.
  return {
      "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
      "\"Hahnweide, Kirchheim\",HAHNWE,DE,4837.920N,00925.910E,350.0m,5,070,700m,123.380,\"x\"",
      "\"Klippeneck\",KLIPPE,DE,4806.500N,00845.720E,3192ft,5,080,620m,123.350,",
      QString::fromUtf8("\"M\u00fchl & <S\u00fcd> \"\"Ost\"\"\",MUEHL,DE,4845.000N,00930.000E,"
                        "500m,1,,,,"),
      "\"Nameless code\",,DE,4830.000N,00900.000E,,1,,,,",
      "\"Broken\",BROKEN,DE,48x7.000N,00900.000E,400m,1,,,,",
      "-----Related Tasks-----",
  };
}

// Appends ", x" to each code; problem messages quote the whole entry, such as "GONE, x".
QStringList entries(const QStringList& codes) {
  QStringList selection;
  for (const QString& c : codes)
    selection << c + ", x";
  return selection;
}

}  // namespace

class SelectionTaskTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void buildsTheTaskOfTheSelection() {
    const QStringList cup = normaliseCupLines(fileLines());
    const auto outcome =
        selectionTask(entries({"HAHNWE", "HAHNWE", "KLIPPE", "MUEHL", "@-4", "HAHNWE"}), cup);
    QVERIFY2(outcome.task, qPrintable(outcome.problem));
    const ExchangeTask task = outcome.task->exchangeTask();
    QVERIFY(task.takeoff);
    QCOMPARE(task.takeoff->name, QString("Hahnweide, Kirchheim"));
    QCOMPARE(task.takeoff->description, QString("Take-off"));
    // The radii come from the program's constants, not from the CUP file.
    QCOMPARE(task.takeoff->radius, kTakeoffRadius);
    QCOMPARE(task.takeoff->altitude, 350);
    // 48 + 37.920 / 60 and 9 + 25.910 / 60, five decimals.
    QCOMPARE(task.takeoff->lat, 48.632);
    QCOMPARE(task.takeoff->lon, 9.43183);
    QCOMPARE(task.course.size(), 4);
    QCOMPARE(task.course.at(0).description, QString("Start"));
    QCOMPARE(task.course.at(0).radius, kStartRadius);
    // 3192 × 0.3048 = 972.9 m, which rounds to 973.
    QCOMPARE(task.course.at(1).altitude, 973);  // 3192 ft
    QCOMPARE(task.course.at(1).radius, kTurnpointRadius);
    // The CUP doubled quote "" comes back as a single quote.
    QCOMPARE(task.course.at(2).name, QString::fromUtf8("M\u00fchl & <S\u00fcd> \"Ost\""));
    QCOMPARE(task.course.at(3).name, QString("Nameless code"));
    QCOMPARE(task.course.at(3).altitude, std::nullopt);  // no elevation: no height at all
    QCOMPARE(task.course.at(3).description, QString("Finish"));
    QCOMPARE(task.course.at(3).radius, kFinishRadius);
  }

  void refusesAnIncompleteTask_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("problem");
    QTest::newRow("four entries") << QStringList{"HAHNWE", "HAHNWE", "HAHNWE", "HAHNWE"}
                                  << "No complete task defined !";
    QTest::newRow("NO POINT as turnpoint")
        << QStringList{"HAHNWE", "HAHNWE", "NO POINT", "HAHNWE", "HAHNWE"}
        << "The task point \"NO POINT, x\" is not among the turnpoints of the CUP file !";
    QTest::newRow("unknown code") << QStringList{"HAHNWE", "GONE", "KLIPPE", "HAHNWE", "HAHNWE"}
                                  << "The task point \"GONE, x\" is not among the turnpoints "
                                     "of the CUP file !";
    QTest::newRow("unreadable finish")
        << QStringList{"HAHNWE", "HAHNWE", "KLIPPE", "BROKEN", "HAHNWE"}
        << "The coordinates of the task point \"BROKEN, x\" cannot be read !";
    // The take-off's coordinates are checked too, even though a take-off may be absent.
    QTest::newRow("unreadable take-off")
        << QStringList{"BROKEN", "HAHNWE", "KLIPPE", "HAHNWE", "HAHNWE"}
        << "The coordinates of the task point \"BROKEN, x\" cannot be read !";
  }
  void refusesAnIncompleteTask() {
    QFETCH(QStringList, codes);
    QFETCH(QString, problem);
    const auto outcome = selectionTask(entries(codes), normaliseCupLines(fileLines()));
    QVERIFY(!outcome.task);
    QCOMPARE(outcome.problem, problem);
  }

  // Take-off and landing may be points of a saved task that are no turnpoints, as on the map.
  void takeoffAndLandingMayBeNoPoint() {
    // "NO POINT" as take-off and the unknown "GONE" as landing are both accepted. The course is
    // then start, one turnpoint and finish, and there is no take-off.
    const auto outcome = selectionTask(entries({"NO POINT", "HAHNWE", "KLIPPE", "HAHNWE", "GONE"}),
                                       normaliseCupLines(fileLines()));
    QVERIFY2(outcome.task, qPrintable(outcome.problem));
    QVERIFY(!outcome.task->takeoff);
    QCOMPARE(outcome.task->course.size(), 3);
  }

  void elevations_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("metres");
    QTest::newRow("metres") << "350.0m" << 350;
    // 1000 × 0.3048 = 304.8, which rounds to 305.
    QTest::newRow("feet") << "1000ft" << 305;
    QTest::newRow("bare") << "12" << 12;
    // The unit letter is case-insensitive, and -3.5 yields -3.
    QTest::newRow("below sea") << "-3.5M" << -3;
    // Empty or wordy fields give no value; -9999 only marks that case in this test.
    QTest::newRow("empty") << "" << -9999;
    QTest::newRow("words") << "high" << -9999;
  }
  void elevations() {
    QFETCH(QString, field);
    QFETCH(int, metres);
    QCOMPARE(cupElevationMetres(field).value_or(-9999), metres);
  }

  // The legs add up to the distance the main window shows for the same selection.
  void legsAddUpToTheTaskDistance() {
    const QStringList cup = normaliseCupLines(fileLines());
    const auto outcome =
        selectionTask(entries({"HAHNWE", "HAHNWE", "KLIPPE", "MUEHL", "@-4", "HAHNWE"}), cup);
    QVERIFY(outcome.task);
    QList<TaskCoord> course;
    // slots holds one leading default entry, then a default take-off, the course and a default
    // landing. The last index is passed to taskDistanceKm.
    std::vector<TaskCoord> slots(1);
    slots.push_back(TaskCoord{});  // take-off
    for (const SelectionPoint& p : outcome.task->course) {
      course << p.coord;
      slots.push_back(p.coord);
    }
    slots.push_back(TaskCoord{});  // landing
    const QList<TaskLeg> legs = courseLegs(course);
    // Four course points make three legs.
    QCOMPARE(legs.size(), 3);
    double sum = 0.0;
    for (const TaskLeg& leg : legs)
      sum += leg.km;
    // QCOMPARE on doubles compares fuzzily, so rounding differences in the sum are tolerated.
    QCOMPARE(sum, taskDistanceKm(slots, int(slots.size()) - 1));
    // Hahnweide to Klippeneck lies south-west.
    QVERIFY(legs.at(0).course > 180 && legs.at(0).course < 270);
  }

  void trueCourses_data() {
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<int>("course");
    QTest::newRow("north") << 1.0 << 0.0 << 0;
    QTest::newRow("east") << 0.0 << 1.0 << 90;
    QTest::newRow("south") << -1.0 << 0.0 << 180;
    QTest::newRow("west") << 0.0 << -1.0 << 270;
    // Rounds to 0, not 360.
    QTest::newRow("a hair west of north") << 1.0 << -0.001 << 0;
    QTest::newRow("same point") << 0.0 << 0.0 << 0;
  }
  void trueCourses() {
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(int, course);
    // Both points go in as radians, with the third member set true.
    const double r = kPi / 180.0;
    QCOMPARE(trueCourseDegrees({0.0, 0.0, true}, {lat2 * r, lon2 * r, true}), course);
  }

  void faiRule_data() {
    QTest::addColumn<QList<double>>("legs");
    QTest::addColumn<QString>("line");
    // Below a 750 km total the shortest leg needs at least 28 % of the total, as in 27.9 of 100
    // km, which fails. From 750 km on, 25 % suffices, but the longest leg may be at most 45 %. For
    // example, 187.5 of 750 km is 25.0 % and passes.
    QTest::newRow("28 % below 750 km")
        << QList<double>{28, 36, 36} << "FAI triangle: shortest leg 28.0 %";
    QTest::newRow("under 28 % below 750 km")
        << QList<double>{27.9, 36.05, 36.05} << "not an FAI triangle: shortest leg 27.9 %";
    QTest::newRow("26 % below 750 km")
        << QList<double>{26, 37, 37} << "not an FAI triangle: shortest leg 26.0 %";
    QTest::newRow("26 % from 750 km")
        << QList<double>{260, 370, 370} << "FAI triangle: shortest leg 26.0 %, longest leg 37.0 %";
    QTest::newRow("25 % at 750 km") << QList<double>{187.5, 281.25, 281.25}
                                    << "FAI triangle: shortest leg 25.0 %, longest leg 37.5 %";
    QTest::newRow("under 25 % at 750 km")
        << QList<double>{186.75, 281.625, 281.625}
        << "not an FAI triangle: shortest leg 24.9 %, longest leg 37.5 %";
    QTest::newRow("45 % at 750 km") << QList<double>{337.5, 206.25, 206.25}
                                    << "FAI triangle: shortest leg 27.5 %, longest leg 45.0 %";
    QTest::newRow("over 45 % at 750 km")
        << QList<double>{338.25, 205.875, 205.875}
        << "not an FAI triangle: shortest leg 27.4 %, longest leg 45.1 %";
  }
  void faiRule() {
    QFETCH(QList<double>, legs);
    QFETCH(QString, line);
    const auto verdict = faiTriangle(legs);
    QVERIFY(verdict);
    QCOMPARE(faiLine(*verdict), line);
  }

  void faiOnlyForClosedTriangles() {
    const ExchangePoint a{"A", "", 48.0, 9.0, 0, 500};
    const ExchangePoint b{"B", "", 48.5, 9.0, 0, 500};
    const ExchangePoint c{"C", "", 48.2, 9.6, 0, 500};
    const ExchangePoint d{"D", "", 48.1, 9.3, 0, 500};
    // Exactly four points with the first equal to the last make a closed triangle.
    QVERIFY(isClosedTriangle({a, b, c, a}));
    QVERIFY(!isClosedTriangle({a, b, c, d, a}));  // four legs
    QVERIFY(!isClosedTriangle({a, b, c, d}));     // start and finish differ
    QVERIFY(!isClosedTriangle({a, b, a}));        // out and return
    // A fourth leg gives no verdict, and so do three legs of zero length.
    QVERIFY(!faiTriangle({30, 35, 35, 0}));
    QVERIFY(!faiTriangle({0, 0, 0}));
  }

  // The stand-alone CUP file, written and read back by the program's own reader, gives the
  // same task: same points, names, heights and the same selection.
  void standaloneCupReadsBackIntoTheSameTask() {
    const QStringList cup = normaliseCupLines(fileLines());
    const QStringList selection = entries({"HAHNWE", "HAHNWE", "KLIPPE", "MUEHL", "@-4", "HAHNWE"});
    const auto outcome = selectionTask(selection, cup);
    QVERIFY(outcome.task);
    // The file holds only the points the task uses, each once, with the original header.
    const QStringList lines = standaloneCupLines(cup, *outcome.task, selection);
    QCOMPARE(lines.first(), fileLines().first());
    // Header, four turnpoints once each, marker, task, a zone for each of the four points from
    // the start to the finish.
    QCOMPARE(lines.size(), 1 + 4 + 2 + 4);
    QCOMPARE(lines.at(5), QString("-----Related Tasks-----"));

    QTemporaryDir dir;
    const QString path = dir.filePath("task.cup");
    // Written as UTF-8 with a BOM and read back through the program's own text reader.
    QVERIFY(writeTextFile(path, lines, TextEncoding::Utf8Bom));
    const std::optional<TextFile> file = readTextFile(path);
    QVERIFY(file);
    const QStringList readCup = normaliseCupLines(file->lines);
    const QStringList shown = taskDisplayLines(file->lines, findCupMarker(file->lines));
    QCOMPARE(shown.size(), 1 + 4);  // the task line, then its zones as other files show them
    // Rebuilds the selection entries from the saved task line, and gets the same count as the
    // original six.
    const QStringList readSelection = selectionFromSavedTask(shown.first(), readCup);
    QCOMPARE(readSelection.size(), selection.size());
    const auto readBack = selectionTask(readSelection, readCup);
    QVERIFY2(readBack.task, qPrintable(readBack.problem));
    // The whole ExchangeTask must compare equal: names, coordinates, heights and radii.
    QCOMPARE(readBack.task->exchangeTask(), outcome.task->exchangeTask());
  }

  // The CUP file carries the zones of the other task files: a line across the first leg at the
  // start, cylinders at the turnpoints and the finish, sizes in metres; the import reads them
  // back, whatever sizes they hold.
  void standaloneCupCarriesTheZones() {
    const QStringList cup = normaliseCupLines(fileLines());
    const QStringList selection = entries({"HAHNWE", "HAHNWE", "KLIPPE", "MUEHL", "@-4", "HAHNWE"});
    auto outcome = selectionTask(selection, cup);
    QVERIFY(outcome.task);
    QCOMPARE(
        standaloneCupLines(cup, *outcome.task, selection).mid(7),
        (QStringList{"ObsZone=0,Style=2,R1=500m,A1=180,Line=1", "ObsZone=1,Style=1,R1=500m,A1=180",
                     "ObsZone=2,Style=1,R1=500m,A1=180", "ObsZone=3,Style=3,R1=1000m,A1=180"}));
    const QList<int> sizes{800, 1200, 3000, 2500};
    // New radii for the start, the two turnpoints and the finish; the start's R1 must follow them.
    for (qsizetype i = 0; i < sizes.size(); ++i)
      outcome.task->course[i].point.radius = sizes.at(i);
    const QStringList lines = standaloneCupLines(cup, *outcome.task, selection);
    QCOMPARE(lines.at(7), QString("ObsZone=0,Style=2,R1=800m,A1=180,Line=1"));
    // Index 0 picks the first task after the marker, and the sizes must come back exactly as set.
    const ExchangeRead read = readCupTask(lines, 0, "task.cup");
    QVERIFY2(read.task, qPrintable(read.error));
    QList<int> readSizes;
    for (const ExchangePoint& p : read.task->course)
      readSizes << p.radius;
    QCOMPARE(readSizes, sizes);
  }

  // ObsZone lines of other programs: units, a zone of a point the task lacks, sizes refused.
  void cupObsZoneLinesOfOtherPrograms_data() {
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QString>("error");
    // With no zone lines the readers keep the defaults: 500 m for the start and turnpoints and
    // 1000 m for the finish.
    QTest::newRow("none: the defaults") << QStringList{} << QList<int>{500, 500, 500, 1000} << "";
    // km and nm are converted, 1 nm being 1852 m, and a bare number is taken as metres. The
    // Options line is skipped, lowercase "obszone" is accepted, and zone 2 is absent so it keeps
    // 500.
    QTest::newRow("km, nm, no unit, options between")
        << QStringList{"Options,NoStart=12:00:00", "ObsZone=0,Style=2,R1=1.5km,A1=180,Line=1",
                       "obszone=1,Style=1,R1=1nm", "ObsZone=3,Style=3,R1=750"}
        << QList<int>{1500, 1852, 500, 750} << "";
    // A zone without R1 keeps its default, and zone 9 matches no point. The quoted line ends the
    // zone lines, so the ObsZone=2 after it is never read.
    QTest::newRow("no R1, a point the task lacks, a line ends them")
        << QStringList{"ObsZone=1,Style=1,A1=45", "ObsZone=9,R1=3000m", "\"Next\",\"A\"",
                       "ObsZone=2,R1=3000m"}
        << QList<int>{500, 500, 500, 1000} << "";
    // The message counts lines from 1: seven file lines, the task line eighth, the zone line
    // ninth. 501 km is 501000 m, above the 500000 m limit.
    QTest::newRow("R1 of 0 m") << QStringList{"ObsZone=2,Style=1,R1=0m"} << QList<int>{}
                               << "\"t.cup\", line 9, \"R1\": expected a zone radius from 1 to "
                                  "500000 m";
    QTest::newRow("R1 of 501 km") << QStringList{"ObsZone=0,R1=501km"} << QList<int>{}
                                  << "\"t.cup\", line 9, \"R1\": expected a zone radius from 1 "
                                     "to 500000 m";
    QTest::newRow("R1 no number") << QStringList{"ObsZone=0,R1=wide"} << QList<int>{}
                                  << "\"t.cup\", line 9, \"R1\": expected a zone radius from 1 "
                                     "to 500000 m";
  }
  void cupObsZoneLinesOfOtherPrograms() {
    QFETCH(QStringList, zones);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, error);
    QStringList lines = fileLines();
    // Seven fields, the task's name and six point names; the reader turns them into a course of
    // four points, as the sizes show.
    lines << "\"Task\",\"Klippeneck\",\"Klippeneck\",\"Nameless code\",\"Klippeneck\","
             "\"Nameless code\",\"Klippeneck\"";
    lines += zones;
    const ExchangeRead read = readCupTask(lines, 0, "t.cup");
    QCOMPARE(read.error, error);
    if (!error.isEmpty())
      return;
    QVERIFY(read.task);
    QList<int> readSizes;
    for (const ExchangePoint& p : read.task->course)
      readSizes << p.radius;
    QCOMPARE(readSizes, sizes);
  }
};

QTEST_GUILESS_MAIN(SelectionTaskTest)
#include "selectiontask_test.moc"
