// The pilot's selection and the home field on the real main window: drops, moves, deletion,
// NEW Task, labels, the capacity refusal and the distance label.
//
// The offscreen platform runs no drag loop, so a drop is delivered as the list delivers it: its
// `dropped` signal with the source list and the drop point in the list's own coordinates.
// Presses are real mouse events.
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "library/tform7.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

// This is the same minute of arc as in the distance tests: 10 minutes show as "18.5" and 20
// minutes as "37.1".
constexpr double kMinuteKm = 6371.0 * 3.141592653589793 / 10800.0;

// Home at 48N 9E; NORTH1 and NORTH10 one and ten minutes north of it. HAHNWE, AALENH and KLIPPE
// are real turnpoints: the triangle measures 63.186 + 133.486 + 76.412 = 273.084 km (spherical
// law of cosines, worked out by hand). DUP is written twice; the later line is ten minutes north
// of home. P0001 ... P0013 and HOMEX have five-character codes.
QByteArray cupFile() {
  QByteArray cup =
      "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
      "\"Home Field\",HOME,DE,4800.000N,00900.000E,350.0m,5,090,800m,123.500,\r\n"
      "\"North One\",NORTH1,DE,4801.000N,00900.000E,400.0m,1,,,,\r\n"
      "\"North Ten\",NORTH10,DE,4810.000N,00900.000E,400.0m,1,,,,\r\n"
      "\"Hahnweide, Kirchheim\",HAHNWE,DE,4837.920N,00925.910E,350.0m,5,070,700m,123.380,\r\n"
      "\"Aalen-Heidenheim\",AALENH,DE,4846.680N,01015.840E,585.0m,5,090,1190m,122.630,\r\n"
      "\"Klippeneck\",KLIPPE,DE,4806.500N,00845.720E,973.0m,5,080,620m,123.350,\r\n"
      "\"Dup early\",DUP,DE,4700.000N,00900.000E,400.0m,1,,,,\r\n"
      "\"Dup late\",DUP,DE,4810.000N,00900.000E,400.0m,1,,,,\r\n"
      "\"Kite START Hill\",KITE,DE,4801.000N,00900.000E,400.0m,1,,,,\r\n"
      "\"Broken\",BROKEN,DE,48x0.000N,00900.000E,400.0m,1,,,,\r\n"
      "\"South\",SOUTH,CL,3330.000S,07030.000W,500.0m,1,,,,\r\n"
      "\"Home X\",HOMEX,DE,4800.000N,00900.000E,350.0m,5,,,,\r\n";
  // Point i lies i minutes north of home, so P0001 is at 4801.000N. Its code is P followed by four
  // digits, five characters in all.
  for (int i = 1; i <= 13; ++i) {
    cup += QStringLiteral("\"Point %1\",P%2,DE,48%3.000N,00900.000E,400.0m,1,,,,\r\n")
               .arg(i)
               .arg(i, 4, 10, QLatin1Char('0'))
               .arg(i, 2, 10, QLatin1Char('0'))
               .toLatin1();
  }
  // The saved task section holds one line: home, North Ten, home.
  cup += "\r\n-----Related Tasks-----\r\n,\"Home Field\",\"North Ten\",\"Home Field\"\r\n";
  return cup;
}

// Entries read "CODE, Name", as the turnpoint list shows them. Codes not in the table are the
// generated points: "P0007" gives "P0007, Point 7".
QString entryOf(const QString& code) {
  static const QHash<QString, QString> names = {{"HOME", "Home Field"},
                                                {"NORTH1", "North One"},
                                                {"NORTH10", "North Ten"},
                                                {"HAHNWE", "Hahnweide, Kirchheim"},
                                                {"AALENH", "Aalen-Heidenheim"},
                                                {"KLIPPE", "Klippeneck"},
                                                {"DUP", "Dup late"},
                                                {"KITE", "Kite START Hill"},
                                                {"BROKEN", "Broken"},
                                                {"SOUTH", "South"},
                                                {"HOMEX", "Home X"}};
  if (names.contains(code))
    return code + ", " + names.value(code);
  return code + ", Point " + QString::number(code.mid(1).toInt());
}

// A recount writes no blank before "km": label("37.1") is "Total Distance: 37.1km". NEW Task
// writes its own form, "Total Distance:  0 km".
QString label(const QString& distance) {
  return "Total Distance: " + distance + "km";
}

}  // namespace

class TaskListsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  CnListBox* list1 = nullptr;
  CnListBox* list2 = nullptr;
  CnListBox* list3 = nullptr;

  void load() {
    const QString path = fx->dataDir() + "/task.cup";
    test::writeFile(path, cupFile());
    // The form reads the file named by myFileName. If QVERIFY fails, it returns only from load(),
    // and the calling test goes on already failed.
    form->myFileName = path;
    form->loadCupData();
    QVERIFY(fx->state.CupLoaded);
  }

  // Selects the turnpoint with `code` in the turnpoint list, as pressing on it does.
  void pick(const QString& code) {
    // QVERIFY2 names the code when its entry is missing from the turnpoint list.
    const int row = int(list1->items().indexOf(entryOf(code)));
    QVERIFY2(row >= 0, qPrintable(code));
    list1->setItemIndex(row);
  }

  static QPoint onEntry(CnListBox* list, int row) {
    return list->visualRect(list->model()->index(row, 0)).center();
  }
  static QPoint belowLast(CnListBox* list) {
    // An empty list gives a point near its top left. Otherwise the point lies 6 pixels below the
    // last entry.
    if (list->count() == 0)
      return {10, 10};
    return {10, list->visualRect(list->model()->index(list->count() - 1, 0)).bottom() + 6};
  }
  // On the entry `row`, or below the last one for -1: a point the test then checks, since a
  // point outside the entries area would drop nowhere and prove nothing.
  static QPoint pointFor(CnListBox* list, int row) {
    return row < 0 ? belowLast(list) : onEntry(list, row);
  }
  static bool hits(CnListBox* list, const QPoint& p, int row) {
    // The point must lie inside the viewport and hit exactly `row`. For -1 it must hit no entry.
    return list->viewport()->rect().contains(p) && list->itemAtPos(p) == row;
  }

  void drop(CnListBox* target, CnListBox* source, const QPoint& pos) {
    Q_EMIT target->dropped(source, pos);
  }
  void dropTurnpoint(const QString& code, const QPoint& pos) {
    pick(code);
    drop(list2, list1, pos);
  }
  void setHomeField(const QString& code) {
    pick(code);
    // Any point of the home field list will do, since it holds at most one entry.
    drop(list3, list1, {10, 10});
  }

  static QStringList labelled(const QStringList& codes, const QStringList& labels) {
    // Each entry gets the label at its position, so `labels` must be at least as long as `codes`.
    QStringList out;
    for (int i = 0; i < codes.size(); ++i)
      out.append(entryOf(codes.at(i)) + labels.at(i));
    return out;
  }
  // A selection of five entries leaves its middle entry unlabelled.
  static QStringList fiveLabels() { return {" TAKE OFF", " START", "", " FINISH", " LANDING"}; }

 private Q_SLOTS:
  void init() {
    // Each test gets a fresh fixture, so it starts from an empty temporary home and empty
    // settings.
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
    list1 = form->CnListBox1;
    list2 = form->CnListBox2;
    list3 = form->CnListBox3;
    form->show();
    // Press and drop points are taken from the geometry of the shown list.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Boxes shown during the start-up are forgotten, so each test sees only its own.
    fx->dialogs.clear();
  }
  void cleanup() { fx.reset(); }

  void taskListsAcceptDrops() {
    QVERIFY(list2->acceptDrops());
    QVERIFY(list3->acceptDrops());
  }

  void homeFieldDropStartsNewTask() {
    load();
    // NEW Task rebuilds the list without recounting, so this earlier count of 7 must survive.
    fx->state.TaskPointCount = 7;  // a computation of earlier, kept by NEW Task
    form->Bat2->setText("before");
    setHomeField("HOME");
    QCOMPARE(list3->items(), QStringList{entryOf("HOME")});
    QCOMPARE(list3->itemIndex(), 0);
    const QString home = entryOf("HOME");
    QCOMPARE(list2->items(), (QStringList{home + " TAKE OFF", home + " START", home + " FINISH",
                                          home + " LANDING"}));
    // Four entries of one field give the NEW Task form of the label, not a recount.
    QCOMPARE(form->Bat2->text(), QString("Total Distance:  0 km"));
    QCOMPARE(list2->itemFrameColor(), QColor(0, 128, 0));
    QCOMPARE(fx->state.TaskPointCount, 7);
    QVERIFY(fx->dialogs.shown().isEmpty());

    // The button runs the same: a changed selection is replaced again.
    list2->setItems({"X, x"});
    form->CnButton8->click();
    // Four entries again show that the changed selection was replaced.
    QCOMPARE(list2->count(), 4);
  }

  void newTaskRefusals_data() {
    QTest::addColumn<QStringList>("homeField");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("message");
    // Without a usable home field, a confirmation box with only Ok appears. Without a loaded CUP
    // file, nothing is shown.
    QTest::newRow("no home field") << QStringList{} << true << "Define a home field first! ";
    QTest::newRow("one empty entry") << QStringList{""} << true << "Define a home field first! ";
    QTest::newRow("no CUP file loaded") << QStringList{entryOf("HOME")} << false << "";
  }
  void newTaskRefusals() {
    QFETCH(QStringList, homeField);
    QFETCH(bool, loaded);
    QFETCH(QString, message);
    if (loaded)
      load();
    list3->setItems(homeField);
    list2->setItems({"OLD, old TAKE OFF"});
    form->Bat2->setText("Total Distance: 1.0km");
    form->CnButton8->click();
    // In every refused case the selection and the label stay exactly as they were.
    QCOMPARE(list2->items(), QStringList{"OLD, old TAKE OFF"});
    QCOMPARE(form->Bat2->text(), QString("Total Distance: 1.0km"));
    if (message.isEmpty()) {
      QVERIFY(fx->dialogs.shown().isEmpty());
    } else {
      QCOMPARE(fx->dialogs.messages(), QStringList{message});
      QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Confirmation);
      QCOMPARE(fx->dialogs.shown()[0].buttons, MsgButtons(MsgButton::Ok));
    }
  }

  void dropFromTurnpointList_data() {
    QTest::addColumn<int>("target");  // entry under the drop point, -1 below the last one
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("distance");
    // The dropped entry goes before the entry under the point, and labels follow positions.
    // Counting points 2 to 4: on the start, NORTH10 to home gives 18.5; on the finish, home to
    // NORTH10 and back gives 37.1; on the landing, home to NORTH10 gives 18.5. The take-off and
    // below-the-last cases leave only home points, giving 0.0.
    const QStringList five = fiveLabels();
    // Before the take-off: NORTH10 is the new take-off, the old take-off the start.
    QTest::newRow("on the take-off")
        << 0 << labelled({"NORTH10", "HOME", "HOME", "HOME", "HOME"}, five) << "0.0";
    QTest::newRow("on the start") << 1
                                  << labelled({"HOME", "NORTH10", "HOME", "HOME", "HOME"}, five)
                                  << "18.5";
    QTest::newRow("on the finish")
        << 2 << labelled({"HOME", "HOME", "NORTH10", "HOME", "HOME"}, five) << "37.1";
    QTest::newRow("on the landing")
        << 3 << labelled({"HOME", "HOME", "HOME", "NORTH10", "HOME"}, five) << "18.5";
    // Below the last entry: appended, it is the landing and the former landing the finish.
    QTest::newRow("below the last")
        << -1 << labelled({"HOME", "HOME", "HOME", "HOME", "NORTH10"}, five) << "0.0";
  }
  void dropFromTurnpointList() {
    QFETCH(int, target);
    QFETCH(QStringList, expected);
    QFETCH(QString, distance);
    load();
    setHomeField("HOME");
    const QPoint at = pointFor(list2, target);
    // The drop point is checked before the drop, so a changed layout fails here instead of
    // dropping nowhere.
    QVERIFY(hits(list2, at, target));
    dropTurnpoint("NORTH10", at);
    QCOMPARE(list2->items(), expected);
    QCOMPARE(form->Bat2->text(), label(distance));
    // A drop recounts: five entries give five points.
    QCOMPARE(fx->state.TaskPointCount, 5);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void dropsRefusedWithoutCupFile() {
    load();
    setHomeField("HOME");
    dropTurnpoint("NORTH10", onEntry(list2, 2));
    const QStringList before = list2->items();
    const QString distance = form->Bat2->text();
    // A read that fails: the turnpoint list keeps its entries, the drops are refused.
    form->myFileName = fx->dataDir() + "/missing.cup";
    // A missing file makes the read fail: CupLoaded turns false while the turnpoint list keeps its
    // entries.
    form->loadCupData();
    QVERIFY(!fx->state.CupLoaded);
    fx->dialogs.clear();
    QVERIFY(list1->count() > 0);

    dropTurnpoint("HAHNWE", onEntry(list2, 1));
    QCOMPARE(list2->items(), before);
    QCOMPARE(form->Bat2->text(), distance);
    setHomeField("HAHNWE");  // the home field stays; NEW Task does nothing without a file
    QCOMPARE(list3->items(), QStringList{entryOf("HOME")});
    QCOMPARE(list2->items(), before);
    QVERIFY(fx->dialogs.shown().isEmpty());

    // Refused drops still re-label.
    list2->setItems({"HOME, Home Field", "HOME, Home Field TAKE OFF"});
    dropTurnpoint("HAHNWE", onEntry(list2, 0));
    // Old labels are stripped before the new ones are written. With two entries, entry 0 is both
    // take-off and finish, and entry 1 is both start and landing.
    QCOMPARE(list2->items(),
             (QStringList{"HOME, Home Field TAKE OFF FINISH", "HOME, Home Field START LANDING"}));
  }

  void moveInsideSelection_data() {
    QTest::addColumn<int>("from");  // entry under the press, -1 for a press on no entry
    QTest::addColumn<int>("to");    // entry under the drop point, -1 below the last one
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("selected");
    const QStringList start = {"HOME", "HAHNWE", "AALENH", "KLIPPE", "NORTH1"};
    // The moved entry is taken out, then put at the target's index in the shortened list. The
    // selection follows it, and the labels follow the new positions.
    QTest::newRow("first onto third")
        << 0 << 2 << QStringList{"HAHNWE", "AALENH", "HOME", "KLIPPE", "NORTH1"} << 2;
    QTest::newRow("last onto first")
        << 4 << 0 << QStringList{"NORTH1", "HOME", "HAHNWE", "AALENH", "KLIPPE"} << 0;
    QTest::newRow("second below the last")
        << 1 << -1 << QStringList{"HOME", "AALENH", "KLIPPE", "NORTH1", "HAHNWE"} << 4;
    QTest::newRow("onto itself") << 2 << 2 << start << 2;
    QTest::newRow("last below the last") << 4 << -1 << start << 4;
    // A press on no entry moves nothing and leaves nothing selected.
    QTest::newRow("press on no entry") << -1 << 0 << start << -1;
  }
  void moveInsideSelection() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    QFETCH(int, selected);
    load();
    list2->setItems({entryOf("HOME"), entryOf("HAHNWE"), entryOf("AALENH"), entryOf("KLIPPE"),
                     entryOf("NORTH1")});
    const QPoint press = pointFor(list2, from);
    const QPoint dropAt = pointFor(list2, to);
    QVERIFY(hits(list2, press, from));
    QVERIFY(hits(list2, dropAt, to));
    QTest::mousePress(list2->viewport(), Qt::LeftButton, {}, press);
    // The press position is recorded as the drag start on the form.
    QCOMPARE(form->DragStartPoint, press);
    drop(list2, list2, dropAt);
    QTest::mouseRelease(list2->viewport(), Qt::LeftButton, {}, press);
    QCOMPARE(list2->items(), labelled(order, fiveLabels()));
    QCOMPARE(list2->itemIndex(), selected);
    QCOMPARE(fx->state.TaskPointCount, 5);
  }

  void dropFromHomeFieldOnlyRelabels() {
    load();
    setHomeField("HOME");
    list2->setItems({entryOf("HOME") + " LANDING", entryOf("NORTH10") + " TAKE OFF"});
    fx->state.TaskPointCount = 9;
    form->Bat2->setText("unchanged");
    drop(list2, list3, onEntry(list2, 0));
    QCOMPARE(list2->items(), (QStringList{entryOf("HOME") + " TAKE OFF FINISH",
                                          entryOf("NORTH10") + " START LANDING"}));
    QCOMPARE(list3->items(), QStringList{entryOf("HOME")});
    // A drop coming from the home field only re-labels: the label and the stored count of 9 stay
    // as they were.
    QCOMPARE(form->Bat2->text(), QString("unchanged"));
    QCOMPARE(fx->state.TaskPointCount, 9);
  }

  void dropFromSelectionOnHomeFieldRunsNewTask() {
    load();
    setHomeField("HOME");
    dropTurnpoint("NORTH10", onEntry(list2, 2));
    list2->setItemIndex(2);
    drop(list3, list2, {10, 10});
    // The home field stays HOME, not the selected NORTH10, and the selection returns to NEW Task's
    // four entries.
    QCOMPARE(list3->items(), QStringList{entryOf("HOME")});
    QCOMPARE(list2->count(), 4);
    QCOMPARE(list2->item(2), entryOf("HOME") + " FINISH");
    QCOMPARE(form->Bat2->text(), QString("Total Distance:  0 km"));
  }

  void nameWithLabelTextLosesIt() {
    load();
    setHomeField("HOME");
    dropTurnpoint("KITE", onEntry(list2, 2));
    // Label words are removed from the entry's name too: " START" goes from "Kite START Hill".
    QCOMPARE(list2->item(2), QString("KITE, Kite Hill"));
    dropTurnpoint("NORTH1", onEntry(list2, 0));
    // After NORTH1 is dropped on the take-off, KITE moves to index 3 of six entries and stays
    // unlabelled.
    QCOMPARE(list2->item(3), QString("KITE, Kite Hill"));
  }

  void rightClickAsksToDelete() {
    load();
    list2->setItems(labelled({"HOME", "HAHNWE", "AALENH", "KLIPPE", "NORTH1"}, fiveLabels()));
    list2->setItemIndex(1);
    // The mouse is on another entry; the question offers the selected one, characters 7 to 36.
    fx->dialogs.answerButton(MsgButton::No);
    const QPoint at = onEntry(list2, 3);
    QTest::mouseClick(list2->viewport(), Qt::RightButton, {}, at);
    // A right press also records the drag start.
    QCOMPARE(form->DragStartPoint, at);
    QCOMPARE(fx->dialogs.shown().size(), 1);
    const auto& asked = fx->dialogs.shown()[0];
    QCOMPARE(asked.text, QString("Delete \", Hahnweide, Kirchheim START\" from list?"));
    QCOMPARE(asked.kind, MsgKind::Confirmation);
    QCOMPARE(asked.buttons, MsgButtons(MsgButton::Yes) | MsgButton::No);
    QCOMPARE(asked.defaultButton, MsgButton::No);
    QCOMPARE(list2->count(), 5);
    QCOMPARE(list2->itemIndex(), 1);

    fx->dialogs.clear();
    form->Bat2->setText("before");
    fx->dialogs.answerButton(MsgButton::Yes);
    QTest::mouseClick(list2->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(list2->items(), labelled({"HOME", "AALENH", "KLIPPE", "NORTH1"},
                                      {" TAKE OFF", " START", " FINISH", " LANDING"}));
    // Aalen to Klippeneck, worked out by hand.
    QCOMPARE(form->Bat2->text(), label("133.5"));
    QCOMPARE(fx->state.TaskPointCount, 4);
  }

  void rightClickQuestionText_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("question");
    // Characters 7 to 36 are indices 6 to 35. "ABCDE, " puts a blank at index 6, followed by 29
    // digits. "AB, cd" has 6 characters and gives nothing, and "ABCDEFG" gives only "G".
    QTest::newRow("long entry cut after 36 characters")
        << "ABCDE, 123456789012345678901234567890XYZ"
        << "Delete \" 12345678901234567890123456789\" from list?";
    QTest::newRow("short entry") << "AB, cd"
                                 << "Delete \"\" from list?";
    QTest::newRow("exactly seven") << "ABCDEFG"
                                   << "Delete \"G\" from list?";
  }
  void rightClickQuestionText() {
    QFETCH(QString, entry);
    QFETCH(QString, question);
    load();
    list2->setItems({entry});
    list2->setItemIndex(0);
    QTest::mouseClick(list2->viewport(), Qt::RightButton, {}, onEntry(list2, 0));
    QCOMPARE(fx->dialogs.messages(), QStringList{question});
    QCOMPARE(list2->count(), 1);  // no answer queued: the default No
  }

  void rightClickWithoutSelectionAsksNothing() {
    load();
    list2->setItems({entryOf("HOME"), entryOf("NORTH1")});
    list2->setItemIndex(-1);
    // The mouse lies on an entry, but with nothing selected no question appears and the press
    // selects nothing.
    QTest::mouseClick(list2->viewport(), Qt::RightButton, {}, onEntry(list2, 1));
    QVERIFY(fx->dialogs.shown().isEmpty());
    QCOMPARE(list2->itemIndex(), -1);
    QCOMPARE(list2->count(), 2);
  }

  void thirteenthFiveCharacterCodeRefused() {
    load();
    setHomeField("HOMEX");
    // Four entries from NEW Task, eight more: twelve entries of 14 each, 180 in all.
    for (int i = 1; i <= 8; ++i)
      dropTurnpoint(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), onEntry(list2, 1));
    QCOMPARE(list2->count(), 12);
    QVERIFY(fx->dialogs.shown().isEmpty());
    const QStringList twelve = list2->items();
    const QString distance = form->Bat2->text();

    dropTurnpoint("P0009", onEntry(list2, 1));
    QCOMPARE(fx->dialogs.messages(), QStringList{"Maximum Nr of TP's reached !"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Information);
    QCOMPARE(fx->dialogs.shown()[0].buttons, MsgButtons(MsgButton::Ok));
    // A refused drop leaves both the selection and the label as they were.
    QCOMPARE(list2->items(), twelve);
    QCOMPARE(form->Bat2->text(), distance);

    // Shorter codes: HOME gives 4 + 13 * 9 + 64 + 7 = 192 and is refused, DUP 190 and fits.
    fx->dialogs.clear();
    dropTurnpoint("HOME", onEntry(list2, 1));
    QCOMPARE(fx->dialogs.messages(), QStringList{"Maximum Nr of TP's reached !"});
    dropTurnpoint("DUP", onEntry(list2, 1));
    QCOMPARE(fx->dialogs.shown().size(), 1);
    // DUP is accepted with 13 entries where P0009 was refused with 12, so the limit depends on the
    // lengths of the codes, not on the number of entries. Only HOME's refusal showed a box after
    // the clear.
    QCOMPARE(list2->count(), 13);
  }

  // --- keyboard alternatives to drag and drop ---

  // Enter in the turnpoint list puts the turnpoint before the finish of a selection of four or
  // more entries, as a drop on the FINISH entry does, and appends it to a shorter one. It is
  // not the window's default button ("Set as Default") there.
  void enterInsertsBeforeTheFinish_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("distance");
    const QStringList four = {" TAKE OFF", " START", " FINISH", " LANDING"};
    // The fifth entry is inserted before the FINISH entry, and points 2 to 4, home to NORTH10 to
    // home, give 37.1.
    QTest::newRow("4 entries, NEW Task")
        << labelled({"HOME", "HOME", "HOME", "HOME"}, four)
        << labelled({"HOME", "HOME", "NORTH10", "HOME", "HOME"}, fiveLabels()) << "37.1";
    QTest::newRow("5 entries") << labelled({"HOME", "HAHNWE", "AALENH", "KLIPPE", "NORTH1"},
                                           fiveLabels())
                               << labelled(
                                      {"HOME", "HAHNWE", "AALENH", "NORTH10", "KLIPPE", "NORTH1"},
                                      {" TAKE OFF", " START", "", "", " FINISH", " LANDING"})
                               << "197.3";
    // With three entries the point is appended. Points 2 to 3 are Hahnweide and Aalen, 63.186 km.
    QTest::newRow("3 entries: appended")
        << labelled({"HOME", "HAHNWE", "AALENH"}, {" TAKE OFF", " START FINISH", " LANDING"})
        << labelled({"HOME", "HAHNWE", "AALENH", "NORTH10"}, four) << "63.2";
  }
  void enterInsertsBeforeTheFinish() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    load();
    list2->setItems(before);
    // The spy proves that Enter did not press the window's default button.
    QSignalSpy setAsDefault(form->CnButton5, &QPushButton::clicked);
    pick("NORTH10");
    list1->setFocus();
    QTest::keyClick(list1, Qt::Key_Return);
    QCOMPARE(list2->items(), after);
    QFETCH(QString, distance);
    QCOMPARE(form->Bat2->text(), label(distance));
    QCOMPARE(fx->state.TaskPointCount, after.size());
    // The keypad's Enter does the same.
    list2->setItems(before);
    // Keypad Enter carries the keypad modifier and must act like Return.
    QTest::keyClick(list1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(list2->items(), after);
    QCOMPARE(setAsDefault.count(), 0);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  // Each Enter puts the next point before the finish, until the device's capacity refuses one.
  void enterIsRefusedAtCapacity() {
    load();
    setHomeField("HOMEX");
    QStringList codes{"HOMEX", "HOMEX"};
    for (int i = 1; i <= 8; ++i) {
      const QString code = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
      pick(code);
      QTest::keyClick(list1, Qt::Key_Return);
      codes.append(code);
    }
    codes << "HOMEX"
          << "HOMEX";
    // The eight inserted points lie between start and finish and carry no label.
    QStringList labels(12, QString());
    labels[0] = " TAKE OFF";
    labels[1] = " START";
    labels[10] = " FINISH";
    labels[11] = " LANDING";
    QCOMPARE(list2->items(), labelled(codes, labels));
    QVERIFY(fx->dialogs.shown().isEmpty());
    const QStringList twelve = list2->items();
    const QString distance = form->Bat2->text();
    pick("P0009");
    QTest::keyClick(list1, Qt::Key_Return);
    QCOMPARE(fx->dialogs.messages(), QStringList{"Maximum Nr of TP's reached !"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Information);
    QCOMPARE(list2->items(), twelve);
    QCOMPARE(form->Bat2->text(), distance);
  }

  void ctrlEnterSetsTheHomeField() {
    load();
    pick("HAHNWE");
    QTest::keyClick(list1, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(list3->items(), QStringList{entryOf("HAHNWE")});
    // Ctrl+Enter sets the home field and then runs NEW Task: four entries and the NEW Task label.
    QCOMPARE(list2->count(), 4);
    QCOMPARE(form->Bat2->text(), QString("Total Distance:  0 km"));
  }

  void deleteKeyAsksAsARightClick() {
    load();
    list2->setItems(labelled({"HOME", "HAHNWE", "AALENH", "KLIPPE", "NORTH1"}, fiveLabels()));
    list2->setItemIndex(1);
    fx->dialogs.answerButton(MsgButton::No);
    QTest::keyClick(list2, Qt::Key_Delete);
    // The Delete key asks the same question as a right click, with No as default.
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"Delete \", Hahnweide, Kirchheim START\" from list?"});
    QCOMPARE(fx->dialogs.shown()[0].defaultButton, MsgButton::No);
    QCOMPARE(list2->count(), 5);

    fx->dialogs.clear();
    fx->dialogs.answerButton(MsgButton::Yes);
    QTest::keyClick(list2, Qt::Key_Delete);
    QCOMPARE(list2->items(), labelled({"HOME", "AALENH", "KLIPPE", "NORTH1"},
                                      {" TAKE OFF", " START", " FINISH", " LANDING"}));
    QCOMPARE(form->Bat2->text(), label("133.5"));

    fx->dialogs.clear();
    list2->setItemIndex(-1);
    // With nothing selected the Delete key asks nothing.
    QTest::keyClick(list2, Qt::Key_Delete);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void ctrlArrowsMoveTheSelectedEntry_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("selectedAfter");
    const QStringList start = {"HOME", "HAHNWE", "AALENH", "KLIPPE", "NORTH1"};
    QTest::newRow("up") << 2 << int(Qt::Key_Up)
                        << QStringList{"HOME", "AALENH", "HAHNWE", "KLIPPE", "NORTH1"} << 1;
    QTest::newRow("down") << 2 << int(Qt::Key_Down)
                          << QStringList{"HOME", "HAHNWE", "KLIPPE", "AALENH", "NORTH1"} << 3;
    QTest::newRow("first up stays") << 0 << int(Qt::Key_Up) << start << 0;
    QTest::newRow("last down stays") << 4 << int(Qt::Key_Down) << start << 4;
    QTest::newRow("nothing selected") << -1 << int(Qt::Key_Down) << start << -1;
  }
  void ctrlArrowsMoveTheSelectedEntry() {
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(QStringList, order);
    QFETCH(int, selectedAfter);
    load();
    list2->setItems(labelled({"HOME", "HAHNWE", "AALENH", "KLIPPE", "NORTH1"}, fiveLabels()));
    list2->setItemIndex(selected);
    QTest::keyClick(list2, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(list2->items(), labelled(order, fiveLabels()));
    QCOMPARE(list2->itemIndex(), selectedAfter);
  }

  // Scrolled down a long selection with nothing selected, Ctrl+Down moves no entry: not the one
  // at the top of the view either.
  void ctrlDownWithNothingSelectedInAScrolledList() {
    load();
    const QStringList codes = {"HOME", "HAHNWE", "AALENH", "KLIPPE", "NORTH1"};
    QStringList entries;
    for (int i = 0; i < 13; ++i)
      entries << entryOf(codes.at(i % codes.size()));
    list2->setItems(entries);
    // Five rows tall, the list must scroll to show 13 entries. The scroll bar check proves the
    // scenario holds.
    list2->resize(list2->width(), list2->sizeHintForRow(0) * 5);
    list2->scrollToBottom();
    QVERIFY(list2->verticalScrollBar()->value() > 0);
    list2->setItemIndex(-1);
    QTest::keyClick(list2, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(list2->items(), entries);
    QCOMPARE(list2->itemIndex(), -1);
  }

  void checkFlarmIgnoresHomeField_data() {
    QTest::addColumn<QStringList>("homeField");
    QTest::newRow("no home field") << QStringList{};
    QTest::newRow("empty home field") << QStringList{""};
    QTest::newRow("long home field") << QStringList{"LONGHOMEFIELDCODE, x"};
  }
  void checkFlarmIgnoresHomeField() {
    QFETCH(QStringList, homeField);
    list3->setItems(homeField);
    QStringList entries;
    for (int i = 1; i <= 13; ++i)
      entries.append(entryOf(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))));
    // No CUP file is loaded here. Twelve P entries pass, thirteen fail and an empty selection
    // passes, whatever the home field holds.
    list2->setItems(entries.mid(0, 12));
    QVERIFY(form->check_Flarm(11));
    QVERIFY(form->check_Flarm(0));
    list2->setItems(entries);
    QVERIFY(!form->check_Flarm(12));
    list2->clear();
    QVERIFY(form->check_Flarm(0));
  }

  void distanceLabel_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("expected");
    // Fewer than two entries leave the distance empty: "Total Distance: km".
    QTest::newRow("empty selection") << QStringList{} << label("");
    QTest::newRow("one entry") << QStringList{entryOf("NORTH10")} << label("");
    QTest::newRow("two entries") << QStringList{entryOf("HOME"), entryOf("NORTH10")}
                                 << label("0.0");
    // Points 2 to 3 are both NORTH10, so the distance is 0.0.
    QTest::newRow("start and finish on one turnpoint")
        << QStringList{entryOf("HOME"), entryOf("NORTH10"), entryOf("NORTH10"), entryOf("HOME")}
        << label("0.0");
    QTest::newRow("one minute of latitude")
        << QStringList{entryOf("HOME"), entryOf("HOME"), entryOf("NORTH1"), entryOf("HOME")}
        << label(QString::number(kMinuteKm, 'f', 1));
    QTest::newRow("triangle of real turnpoints")
        << QStringList{entryOf("HOME"),   entryOf("HAHNWE"), entryOf("AALENH"),
                       entryOf("KLIPPE"), entryOf("HAHNWE"), entryOf("HOME")}
        << label("273.1");
    QTest::newRow("labels do not disturb the codes")
        << QStringList{entryOf("HOME") + " TAKE OFF", entryOf("HOME") + " START",
                       entryOf("NORTH10"), entryOf("HOME") + " FINISH",
                       entryOf("HOME") + " LANDING"}
        << label("37.1");
    // "DUP, Dup early" is looked up by its code, which finds the later line, ten minutes north, so
    // the distance is 37.1.
    QTest::newRow("last line of a code wins")
        << QStringList{entryOf("HOME"), entryOf("HOME"), "DUP, Dup early", entryOf("HOME"),
                       entryOf("HOME")}
        << label("37.1");
    QTest::newRow("NO POINT bridged")
        << QStringList{entryOf("HOME"), entryOf("HOME"), "NO POINT,",    entryOf("NORTH10"),
                       "NO POINT,",     entryOf("HOME"), entryOf("HOME")}
        << label("37.1");
    // "code" is field 2 of the header line, which is never converted.
    QTest::newRow("unknown codes bridged, header never read")
        << QStringList{entryOf("HOME"), entryOf("HOME"), "code, name",   entryOf("NORTH10"),
                       "NOSUCH, x",     entryOf("HOME"), entryOf("HOME")}
        << label("37.1");
    // 48N 9E to 33.5S 70.5W and back: twice 12005.493 km, worked out by hand.
    QTest::newRow("southern and western point")
        << QStringList{entryOf("HOME"), entryOf("HOME"), entryOf("SOUTH"), entryOf("HOME"),
                       entryOf("HOME")}
        << label("24011.0");
  }
  void distanceLabel() {
    QFETCH(QStringList, entries);
    QFETCH(QString, expected);
    load();
    list2->setItems(entries);
    // RecalcList(1) recounts the selection into the main label, and RecalcList(2) recounts the
    // saved task shown in the other window.
    form->RecalcList(1);
    QCOMPARE(form->Bat2->text(), expected);
    QCOMPARE(fx->state.TaskPointCount, int(entries.size()));
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void earlierTaskDoesNotLeak() {
    load();
    list2->setItems(
        {entryOf("HOME"), entryOf("HOME"), entryOf("AALENH"), entryOf("NORTH10"), entryOf("HOME")});
    form->RecalcList(1);
    const QString first = form->Bat2->text();
    QVERIFY(first != label("18.5"));
    // The same positions, with an entry whose code matches nothing where Aalen was.
    list2->setItem(2, "NOSUCH, gone");
    form->RecalcList(1);
    QCOMPARE(form->Bat2->text(), label("18.5"));
    // The unknown code leaves slot 3 unwritten. Points 2 to 4 are then home, a gap and NORTH10,
    // giving 10 minutes, "18.5".
    QVERIFY(!fx->state.TaskCoords[3].written);
    QCOMPARE(form->totalDistance(), QString("18.5"));
    QVERIFY(std::abs(form->legDistance(2, 4) - 10 * kMinuteKm) < 1e-6);
    // Slot 0 is never written, and an index past the table gives 0 instead of failing.
    QCOMPARE(form->legDistance(0, 2), 0.0);
    QCOMPARE(form->legDistance(2, 100000), 0.0);
  }

  void badCoordinateKeepsLabel() {
    load();
    setHomeField("HOME");
    dropTurnpoint("NORTH10", onEntry(list2, 2));
    QCOMPARE(form->Bat2->text(), label("37.1"));
    dropTurnpoint("BROKEN", onEntry(list2, 0));
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"Turnpoint \"Broken\" (BROKEN): \"48x0.000N\" is not a valid "
                         "coordinate."});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Error);
    QCOMPARE(form->Bat2->text(), label("37.1"));
    // The entry stays and the selection is re-labelled all the same.
    QCOMPARE(list2->item(0), entryOf("BROKEN") + " TAKE OFF");
    QCOMPARE(list2->item(1), entryOf("HOME") + " START");
  }

  void savedTaskDistance_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("heading");
    // Two blanks stand for the comma of "Hahnweide, Kirchheim". Points 2 to 5 form the triangle,
    // 273.1.
    QTest::newRow("triangle")
        << "\"Home Field\",\"Hahnweide  Kirchheim\",\"Aalen-Heidenheim\",\"Klippeneck\","
           "\"Hahnweide  Kirchheim\",\"Home Field\","
        << 6 << label("273.1");
    // "Trailing" follows the last comma and is no point. The six points include "Nowhere", which
    // is bridged: home to North Ten to home gives 37.1.
    QTest::newRow("unknown name and text after the last comma")
        << "\"Home Field\",\"Home Field\",\"Nowhere\",\"North Ten\",\"Home Field\",\"Home "
           "Field\",\"Trailing\""
        << 6 << label("37.1");
    // Names compare as values: other tools leave quotes off.
    QTest::newRow("name without quotes found by its value")
        << "\"Home Field\",\"Home Field\",North Ten,\"Home Field\",\"Home Field\"," << 5
        << label("37.1");
    QTest::newRow("empty line") << "" << 0 << label("");
  }
  void savedTaskDistance() {
    QFETCH(QString, line);
    QFETCH(int, points);
    QFETCH(QString, heading);
    load();
    setHomeField("HOME");
    dropTurnpoint("NORTH1", onEntry(list2, 2));
    const QString mainLabel = form->Bat2->text();
    QListWidget* tasks = fx->form7->TextListBox1;
    tasks->addItems({"\"Other\",", line});
    tasks->setCurrentRow(1);
    form->RecalcList(2);
    QCOMPARE(fx->form7->Label1->text(), heading);
    QCOMPARE(fx->state.SelectedTaskIndex, 1);
    QCOMPARE(fx->state.TaskPointCount, points);
    // A saved task recount writes only the other window's label and the saved task index, never
    // the main label.
    QCOMPARE(form->Bat2->text(), mainLabel);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void savedTaskLongerThanTable() {
    load();
    // 150 points, alternating between home and one minute north: 147 counted legs.
    QString line;
    // 150 points alternate between home and North One. Legs from point 2 to point 149 make 147
    // legs of one minute each.
    for (int i = 0; i < 150; ++i)
      line += i % 2 ? "\"North One\"," : "\"Home Field\",";
    fx->form7->TextListBox1->addItem(line);
    fx->form7->TextListBox1->setCurrentRow(0);
    form->RecalcList(2);
    QCOMPARE(fx->state.TaskPointCount, 150);
    // The table grows to slot 0 plus 150 points.
    QVERIFY(fx->state.TaskCoords.size() >= 151);
    QCOMPARE(fx->form7->Label1->text(), label(QString::number(147 * kMinuteKm, 'f', 1)));
  }

  void savedTaskWithoutSelectedLineChangesNothing() {
    load();
    fx->form7->TextListBox1->addItem("\"Home Field\",");
    fx->form7->TextListBox1->setCurrentRow(-1);
    fx->form7->Label1->setText("Select from 1 saved tasks:");
    fx->state.SelectedTaskIndex = 3;
    form->RecalcList(2);
    // With no line selected the recount changes neither the heading nor the stored index.
    QCOMPARE(fx->form7->Label1->text(), QString("Select from 1 saved tasks:"));
    QCOMPARE(fx->state.SelectedTaskIndex, 3);
  }
};

QTEST_MAIN(TaskListsTest)
#include "tasklists_test.moc"
