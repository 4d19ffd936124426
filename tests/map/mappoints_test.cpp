// The map's point lists from the pilot's selection and the CUP lines, and what the task map
// draws from them.
#include <QtTest>

#include "map/mappoints.h"
#include "map/scriptcalls.h"
#include "map/taskdrawing.h"
#include "task/taskpointmessages.h"

using namespace vantari;

namespace {

const QString kHeader =
    QStringLiteral("name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc");

// Builds one CUP line in which only the name, code and two coordinate texts vary. Elevation,
// style, runway, frequency and the empty description stay fixed. Callers pass the name with its
// own double quotes where the tests expect a quoted name.
QString cupLine(const QString& name, const QString& code, const QString& lat, const QString& lon) {
  return QStringLiteral("%1,%2,DE,%3,%4,350.0m,5,070,700m,123.380,").arg(name, code, lat, lon);
}

// Header, five turnpoints A to E, and the closing blank of the section.
QStringList fiveTurnpoints() {
  // The tests index this list directly: 0 is the header, 1 Alpha, 2 Bravo, 3 Charlie, 4 Delta, 5
  // Echo. So lines[2] replaces Bravo and lines[3] replaces Charlie.
  return {kHeader,
          cupLine("\"Alpha\"", "A", "5107.830N", "00407.250E"),
          cupLine("\"Bravo\"", "B", "5000.000N", "00800.000E"),
          cupLine("\"Charlie\"", "C", "4830.600N", "00915.300E"),
          cupLine("\"Delta\"", "D", "4700.000N", "01000.000E"),
          cupLine("\"Echo\"", "E", "5107.830N", "01100.000E")};
}

// Fixed file URLs, so the markers' icon texts can be compared character for character against
// SingleQuoted versions of these fields.
MapIcons testIcons() {
  MapIcons icons;
  icons.blueSIcon = "file:///i/blueS.png";
  icons.blueFIcon = "file:///i/blueF.png";
  icons.blueSFIcon = "file:///i/blueSF.png";
  // Sixteen numbered icons, 0 to 15, with two-digit names from yellow00 to yellow15.
  // turnpointIconsAfterFifteen relies on index 15 being the last one.
  for (int n = 0; n <= 15; ++n)
    icons.numbered << QStringLiteral("file:///i/yellow%1.png").arg(n, 2, 10, QLatin1Char('0'));
  icons.GreenDotIcon = "file:///i/mm_10_green.png";
  return icons;
}

// Builds lists without earlier lists. qFatal ends the whole run, so a case that expects lists
// never continues with an empty result.
MapPointLists listsFor(const QStringList& selection, const QStringList& lines = fiveTurnpoints()) {
  MapListsOutcome outcome = buildMapPointLists(selection, lines, {});
  if (!outcome.lists)
    qFatal("no lists: %s", qPrintable(outcome.problem));
  return *outcome.lists;
}

}  // namespace

class MapPointsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Worked example: in 5107.830 the first two digits are degrees and the rest minutes, so 51 +
  // 7.830/60 = 51 + 0.1305 gives 51.13050. 00407.250 uses three degree digits: 4 + 7.25/60 =
  // 4.1208333, written with five decimals as 4.12083. S and W make the value negative.
  void turnpointLineCoordinates_data() {
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("wantLat");
    QTest::addColumn<QString>("wantLon");
    QTest::newRow("north east") << "5107.830N"
                                << "00407.250E"
                                << "51.13050"
                                << "4.12083";
    QTest::newRow("south west") << "5107.830S"
                                << "00407.250W"
                                << "-51.13050"
                                << "-4.12083";
    QTest::newRow("equator") << "0000.000N"
                             << "00000.000E"
                             << "0.00000"
                             << "0.00000";
    // Zero degrees to the south or west must read 0.00000, never -0.00000.
    QTest::newRow("equator south, no minus zero") << "0000.000S"
                                                  << "00000.000W"
                                                  << "0.00000"
                                                  << "0.00000";
    // 179 + 59.999/60 = 179.9999833, rounded to five decimals: 179.99998.
    QTest::newRow("far east") << "0130.000S"
                              << "17959.999E"
                              << "-1.50000"
                              << "179.99998";
  }
  void turnpointLineCoordinates() {
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    // The coordinates are compared as text, so the five-decimal formatting is part of what is
    // tested.
    const std::optional<TLoc> point = turnpointLinePoint(cupLine("\"X\"", "X", lat, lon));
    QVERIFY(point);
    QFETCH(QString, wantLat);
    QFETCH(QString, wantLon);
    QCOMPARE(point->lat, wantLat);
    QCOMPARE(point->lon, wantLon);
  }

  // Each row has a coordinate the reader must refuse: an empty field, minutes with two decimals
  // instead of three, a blank among the digits, a leading sign, or letters.
  void unreadableCoordinates_data() {
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::newRow("missing") << ""
                             << "";
    QTest::newRow("two decimals") << "5107.83N"
                                  << "00407.250E";
    QTest::newRow("blank in degrees") << "5 07.830N"
                                      << "00407.250E";
    QTest::newRow("sign") << "5107.830N"
                          << "-0407.250E";
    QTest::newRow("letters") << "ABCD.EFGN"
                             << "00407.250E";
  }
  void unreadableCoordinates() {
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    // Any one unreadable coordinate gives no point at all, not a half-filled one.
    QVERIFY(!turnpointLinePoint(cupLine("\"X\"", "X", lat, lon)));
  }

  void fiveItemSelection() {
    // Each selection item is "code, text". The code before the comma picks the CUP line, and a
    // trailing role word marks take-off, start, finish or landing.
    const MapPointLists lists = listsFor({"A, Alpha TAKE OFF", "B, Bravo START", "C, Charlie",
                                          "D, Delta FINISH", "E, Echo LANDING"});
    // Take-off and landing are placeholders; start, turnpoint and finish carry coordinates.
    QCOMPARE(
        lists.MapTaskPoints,
        TLocArray(
            {{}, {"50.00000", "8.00000"}, {"48.51000", "9.25500"}, {"47.00000", "10.00000"}, {}}));
    // MapTaskNames always has 30 entries. Past the five selected points they are empty, because no
    // earlier lists were passed.
    QCOMPARE(lists.MapTaskNames.size(), 30);
    QCOMPARE(lists.MapTaskNames.mid(0, 6),
             QStringList({"\"Alpha\"", "\"Bravo\"", "\"Charlie\"", "\"Delta\"", "\"Echo\"", ""}));
    // One entry per CUP line: entry i-1 is line i, the last one a placeholder.
    QCOMPARE(lists.MapTurnpoints.size(), 6);
    QCOMPARE(lists.MapTurnpoints.at(0), TLoc({"51.13050", "4.12083"}));
    QVERIFY(lists.MapTurnpoints.last().isPlaceholder());
    QCOMPARE(lists.MapTurnpointNames.at(4), QString("\"Echo\""));
  }

  // A sixth turnpoint line reuses code C. The lookup by code takes this later line, so task point
  // 2 gets 4500.000S / 00100.000W, that is -45.00000 / -1.00000.
  void laterLineWithTheSameCodeWins() {
    QStringList lines = fiveTurnpoints();
    lines.append(cupLine("\"Charlie's Field\"", "C", "4500.000S", "00100.000W"));
    const MapPointLists lists = listsFor({"A, a", "B, b", "C, c", "D, d", "E, e"}, lines);
    QCOMPARE(lists.MapTaskPoints.at(2), TLoc({"-45.00000", "-1.00000"}));
    // The apostrophe becomes a blank, so the name fits between single quotes.
    QCOMPARE(lists.MapTaskNames.at(2), QString("\"Charlie s Field\""));
    QCOMPARE(lists.MapTurnpointNames.at(5), QString("\"Charlie s Field\""));
  }

  // Earlier lists with 30 "old" names: the five selected entries are replaced, and entries 5 to 29
  // keep their old texts.
  void namesBeyondTheSelectionKeepEarlierTexts() {
    MapPointLists previous;
    previous.MapTaskNames = QStringList(30, QStringLiteral("old"));
    const MapListsOutcome outcome =
        buildMapPointLists({"A, a", "B, b", "C, c", "D, d", "E, e"}, fiveTurnpoints(), previous);
    QVERIFY(outcome.lists);
    QCOMPARE(outcome.lists->MapTaskNames.at(4), QString("\"Echo\""));
    QCOMPARE(outcome.lists->MapTaskNames.at(5), QString("old"));
  }

  // Between take-off and landing every point needs a turnpoint line; outside, none is drawn.
  void pointsWithoutTurnpointLine_data() {
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("problem");
    const QStringList ok = {"A, a", "B, b", "C, c", "D, d", "E, e"};
    QStringList noPointTurn = ok;
    noPointTurn[2] = "NO POINT,";
    // NO POINT has no CUP line. In the role of a turnpoint it is refused, and the message names
    // the whole selection item.
    QTest::newRow("NO POINT as turnpoint") << noPointTurn << notAmongTurnpointsMessage("NO POINT,");
    QStringList noPointStart = ok;
    noPointStart[1] = "NO POINT, START";
    QTest::newRow("NO POINT as start")
        << noPointStart << notAmongTurnpointsMessage("NO POINT, START");
    QStringList unknown = ok;
    unknown[3] = "ZZ, Gone FINISH";
    QTest::newRow("unknown finish") << unknown << notAmongTurnpointsMessage("ZZ, Gone FINISH");
    QStringList noPointTakeOff = ok;
    noPointTakeOff[0] = "NO POINT, TAKE OFF";
    // Take-off and landing may lack a line and still give lists.
    QTest::newRow("NO POINT as take-off is fine") << noPointTakeOff << QString();
    QStringList unknownLanding = ok;
    unknownLanding[4] = "ZZ, Gone LANDING";
    QTest::newRow("unknown landing is fine") << unknownLanding << QString();
  }
  void pointsWithoutTurnpointLine() {
    QFETCH(QStringList, selection);
    QFETCH(QString, problem);
    const MapListsOutcome outcome = buildMapPointLists(selection, fiveTurnpoints(), {});
    QCOMPARE(outcome.problem, problem);
    // Lists exist exactly when the problem text is empty.
    QCOMPARE(bool(outcome.lists), problem.isEmpty());
    // A take-off without a line gets the name DUMMY.
    if (outcome.lists && selection.first().startsWith("NO POINT"))
      QCOMPARE(outcome.lists->MapTaskNames.first(), QString("DUMMY"));
  }

  void malformedCoordinates() {
    QStringList lines = fiveTurnpoints();
    // Charlie's latitude now has one decimal in the minutes, which the reader refuses.
    lines[3] = cupLine("\"Charlie\"", "C", "4830.6N", "00915.300E");
    // In the task: a message naming the point.
    const MapListsOutcome task =
        buildMapPointLists({"A, a", "B, b", "C, Charlie", "D, d", "E, e"}, lines, {});
    QVERIFY(!task.lists);
    QCOMPARE(task.problem, unreadableCoordinatesMessage("C, Charlie"));
    // Elsewhere in the file: a placeholder, so the turnpoint dots leave it out.
    const MapPointLists lists = listsFor({"A, a", "B, b", "D, d", "E, e", "A, a"}, lines);
    QVERIFY(lists.MapTurnpoints.at(2).isPlaceholder());
    QCOMPARE(lists.MapTurnpointNames.at(2), QString("\"Charlie\""));
  }

  void drawingOfFivePoints() {
    const MapPointLists lists = listsFor({"A, a", "B, b", "C, c", "D, d", "E, e"});
    // The third argument false leaves out the turnpoint dots, so only task markers are made.
    const TaskDrawing drawing = taskDrawing(lists, testIcons(), false);
    // The path runs start, turnpoint, finish. The take-off and landing placeholders at 0 and 4 are
    // not part of it.
    QCOMPARE(drawing.path, lists.MapTaskPoints.mid(1, 3));
    const MapIcons icons = testIcons();
    // Start and turnpoints get offset 4000 and the finish 5000. The first turnpoint uses
    // numbered[1], and titles and icons are single-quoted for the page script.
    const QList<MapMarker> want = {
        {lists.MapTaskPoints.at(1), SingleQuoted("\"Bravo\""), SingleQuoted(icons.blueSIcon),
         "4000"},
        {lists.MapTaskPoints.at(2), SingleQuoted("\"Charlie\""), SingleQuoted(icons.numbered[1]),
         "4000"},
        {lists.MapTaskPoints.at(3), SingleQuoted("\"Delta\""), SingleQuoted(icons.blueFIcon),
         "5000"},
    };
    QCOMPARE(drawing.markers, want);
  }

  // Only the latitude texts of start and finish are compared.
  void finishIcon_data() {
    QTest::addColumn<QString>("finishCode");
    QTest::addColumn<QString>("icon");
    QTest::newRow("same point") << "B" << testIcons().blueSFIcon;
    QTest::newRow("same latitude elsewhere") << "E" << testIcons().blueSFIcon;
    QTest::newRow("elsewhere") << "D" << testIcons().blueFIcon;
  }
  void finishIcon() {
    QFETCH(QString, finishCode);
    QFETCH(QString, icon);
    QStringList lines = fiveTurnpoints();
    // Bravo, the start, is moved to latitude 5107.830N, which Echo shares. Delta keeps a different
    // latitude.
    lines[2] = cupLine("\"Bravo\"", "B", "5107.830N", "00800.000E");
    const MapPointLists lists =
        listsFor({"A, a", "B, b", "C, c", finishCode + ", f", "A, a"}, lines);
    // The finish is the last task marker; with false no dots follow it.
    const MapMarker finish = taskDrawing(lists, testIcons(), false).markers.last();
    QCOMPARE(finish.icon, SingleQuoted(icon));
    QCOMPARE(finish.offset, QString("5000"));
  }

  void turnpointIconsAfterFifteen() {
    // Take-off, start, 17 turnpoints, finish, landing.
    QStringList selection = {"A, a", "A, a"};
    // 21 items: take-off, start, 17 turnpoints, finish, landing. Markers: start at 0, turnpoints
    // at 1 to 17, finish at 18, 19 in all.
    for (int i = 0; i < 17; ++i)
      selection << "C, c";
    selection << "D, d"
              << "A, a";
    const QList<MapMarker> markers = taskDrawing(listsFor(selection), testIcons(), false).markers;
    QCOMPARE(markers.size(), 19);
    // Turnpoint n uses numbered[n] up to 15; from turnpoint 16 on, every one gets numbered[0].
    QCOMPARE(markers.at(15).icon, SingleQuoted(testIcons().numbered[15]));  // entry 16
    QCOMPARE(markers.at(16).icon, SingleQuoted(testIcons().numbered[0]));   // entry 17
    QCOMPARE(markers.at(17).icon, SingleQuoted(testIcons().numbered[0]));
  }

  void turnpointDots() {
    QStringList lines = fiveTurnpoints();
    // Line F has unreadable coordinates, so the dots come from the five readable lines A to E. The
    // header gives none.
    lines.append(cupLine("\"Bad\"", "F", "xx", "yy"));
    const MapPointLists lists = listsFor({"A, a", "B, b", "C, c", "D, d", "E, e"}, lines);
    const QList<MapMarker> markers = taskDrawing(lists, testIcons(), true).markers;
    // Three task markers, then one dot per readable turnpoint line.
    QCOMPARE(markers.size(), 3 + 5);
    // The dots follow the three task markers, each with the green dot icon and offset 0.
    for (const MapMarker& dot : markers.mid(3)) {
      QCOMPARE(dot.icon, SingleQuoted(testIcons().GreenDotIcon));
      QCOMPARE(dot.offset, QString("0"));
    }
    QCOMPARE(markers.at(3).title, SingleQuoted("\"Alpha\""));
  }

  void titlesCannotEndTheScriptString() {
    QStringList lines = fiveTurnpoints();
    // The name holds a backslash, double quotes and a closing script tag, written without CSV
    // quotes.
    lines[3] = cupLine("Back\\slash \"q\" </script>", "C", "4830.600N", "00915.300E");
    const MapPointLists lists = listsFor({"A, a", "B, b", "C, c", "D, d", "E, e"}, lines);
    const QString title = taskDrawing(lists, testIcons(), false).markers.at(1).title;
    // The quoted title escapes these characters, yet SingleQuotedValue gives back the exact name.
    // No "</" remains, so the text cannot close a script element around it.
    QCOMPARE(SingleQuotedValue(title), QString("Back\\slash \"q\" </script>"));
    QVERIFY(!title.contains("</"));
  }

  void heading_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("heading");
    // The heading keeps the ten characters after "Total Distance:", the leading blank included. "
    // 123.4 km" fits whole, while " 12345.678901 km" is cut to " 12345.678".
    QTest::newRow("distance") << "Total Distance: 123.4 km"
                              << "Start >>Turnpoints  >> Finish: 123.4 km";
    QTest::newRow("long distance cut to ten characters")
        << "Total Distance: 12345.678901 km"
        << "Start >>Turnpoints  >> Finish: 12345.678";
    // An empty label leaves the heading ending at the colon.
    QTest::newRow("empty label") << ""
                                 << "Start >>Turnpoints  >> Finish:";
  }
  void heading() {
    QFETCH(QString, label);
    QFETCH(QString, heading);
    QCOMPARE(taskHeading(label), heading);
  }
};

// The lists, drawing and heading are computed without widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(MapPointsTest)
#include "mappoints_test.moc"
