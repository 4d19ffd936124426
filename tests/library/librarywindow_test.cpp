// "Save Task" and "Select Task" through the real main window: the CUP file on disk after a save,
// the dialog opened by the main window's "Select Task" with its distance and "Use" reaching the
// pilot's selection, the capacity loop and its way out, and files that cannot be read or written.
#include <QAccessible>
#include <QDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "library/librarymessages.h"
#include "library/tform7.h"
#include "support/mainwindowfixture.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::utf16be;
using vantari::test::utf16le;

namespace {

// This is the CUP column header line. Tests that build their own file put it first, so the
// turnpoint lines follow it.
const QByteArray kHeader = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";
// Thirteen points with five-character codes, one minute of latitude apart.
QByteArray thirteenPoints() {
  // For i = 12 the line is "Point 12",P0012,DE,4812.000N,00900.000E,400.0m,1,,,, followed by CR
  // LF. The code is zero-padded to four digits after P, and the minutes of latitude are padded to
  // two.
  QByteArray lines;
  for (int i = 1; i <= 13; ++i) {
    lines += QStringLiteral("\"Point %1\",P%2,DE,48%3.000N,00900.000E,400.0m,1,,,,\r\n")
                 .arg(i)
                 .arg(i, 4, 10, QLatin1Char('0'))
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .toLatin1();
  }
  return lines;
}
QByteArray thirteenPointTask() {
  // The result is one task line named "Too long" that lists "Point 1" through "Point 13" in order.
  // Its thirteen turnpoints are more than the device takes, so using it brings the capacity
  // message.
  QByteArray line = "\"Too long\"";
  for (int i = 1; i <= 13; ++i)
    line += ",\"Point " + QByteArray::number(i) + "\"";
  return line + "\r\n";
}

// These are the exact texts the scripted dialogs record. The tests compare the recorded message
// list against them.
const QString kTooMany = QStringLiteral("Too Many TP's for Flarm!");
const QString kSaveQuestion = QStringLiteral("Add the selected task to the CUP file?");

}  // namespace

class LibraryWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  TForm7* dialog = nullptr;
  // Holds the path of the file last loaded. Save results are read back from it byte for byte.
  QString cupPath;
  // One step a showing of the dialog; each step ends by closing it.
  QList<std::function<void()>> steps;
  // Counts how often the driver saw the dialog shown and exposed since the last selectTask.
  // Openings that no step expected are counted too.
  int openings = 0;
  // Polls every 5 ms for the dialog. Its ticks fire inside the wait of the "Select Task" click,
  // which is how the steps reach the dialog while it is up.
  QTimer driver;

  void load(const QByteArray& bytes, const QString& path = {}) {
    // Without an explicit path the file goes into the fixture's data directory as task.cup.
    // Several save tests then check that this directory holds no other file.
    cupPath = path.isEmpty() ? fx->dataDir() + "/task.cup" : path;
    test::writeFile(cupPath, bytes);
    form->myFileName = cupPath;
    form->loadCupData();
    QVERIFY(fx->state.CupLoaded);
  }
  // Drops the turnpoint with `code` on the home field: a new task of it four times.
  void setHomeField(const QString& code) {
    const QStringList entries = form->CnListBox1->items();
    for (int i = 0; i < entries.size(); ++i) {
      // The comma after the code keeps "HOME" from matching an entry whose code only begins with
      // HOME.
      if (entries.at(i).startsWith(code + ",")) {
        form->CnListBox1->setItemIndex(i);
        // The drop is signalled as if the current turnpoint list entry were dragged onto the home
        // field list at point (10, 10).
        Q_EMIT form->CnListBox3->dropped(form->CnListBox1, {10, 10});
        return;
      }
    }
    // This is reached only when no entry starts with the code. QFAIL returns from this helper, not
    // from the calling test.
    QFAIL(qPrintable("no turnpoint " + code));
  }
  QPoint onRow(int row) const {
    QListWidget* list = dialog->TextListBox1;
    // visualItemRect gives viewport coordinates, and clickRow sends its click to the viewport, so
    // the two agree.
    return list->visualItemRect(list->item(row)).center();
  }
  void clickRow(int row) {
    QTest::mouseClick(dialog->TextListBox1->viewport(), Qt::LeftButton, {}, onRow(row));
  }
  // Presses "Select Task"; each showing of the dialog runs the next step.
  void selectTask(QList<std::function<void()>> script) {
    // A new script replaces any steps left over from an earlier selectTask, and the opening count
    // starts again at zero.
    steps = std::move(script);
    openings = 0;
    // The tests read openings and the selection right after this call, so they rely on the click
    // returning only once every showing of the dialog is over.
    form->CnButton2->click();
  }
  QStringList listed() const {
    QStringList lines;
    for (int i = 0; i < dialog->TextListBox1->count(); ++i)
      lines.append(dialog->TextListBox1->item(i)->text());
    return lines;
  }

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
    dialog = fx->form7.get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    fx->dialogs.clear();
    driver.setInterval(5);
    // The driver outlives each test function while init runs before each one. Without the
    // disconnect, every test would add another handler and run each step several times per tick.
    QObject::disconnect(&driver, nullptr, nullptr, nullptr);
    connect(&driver, &QTimer::timeout, this, [this] {
      // Ticks while the dialog is hidden or not yet on screen do nothing. A step must close the
      // dialog, or the next tick counts another opening.
      if (!dialog->isVisible() || !QTest::qWaitForWindowExposed(dialog))
        return;
      ++openings;
      if (steps.isEmpty()) {
        // An opening no step expected: the count tells. An empty selection fits the device, so
        // a capacity loop without a way out still ends.
        form->CnListBox2->clear();
        dialog->reject();
        return;
      }
      // Each step is taken off the list before it runs, so a reopening of the dialog meets the
      // next step.
      steps.takeFirst()();
    });
    driver.start();
  }
  void cleanup() {
    // The timer is stopped before the fixture goes, because its handler reaches the dialog through
    // a pointer the fixture owns.
    driver.stop();
    fx.reset();
  }

  // Each row gives the file before the save, the code of the home field, and the exact bytes
  // expected after answering Yes. The home field alone makes a four-entry task, so the appended
  // line repeats its name four times.
  void saveAppendsTheTaskLine_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QByteArray>("written");
    const QByteArray points = kHeader +
                              "\"Home Field\",HOME,DE,4800.000N,00900.000E,350.0m,5,,,,\r\n"
                              "\"Hahnweide, Kirchheim\",HAHNWE,DE,4837.920N,00925.910E,,,,,,\r\n";
    // This file comes from the fixtures. Its expected result is the file unchanged plus the one
    // new line at the end.
    const QByteArray other = test::readFile(test::fixturePath("othersoftware.cup"));
    QTest::newRow("after the tasks and options of other software")
        << other << "HOME"
        << other + ",\"Home Field\",\"Home Field\",\"Home Field\",\"Home Field\"\r\n";
    QTest::newRow("marker is the last line")
        << points + "-----Related Tasks-----\r\n"
        << "HOME"
        << points +
               "-----Related Tasks-----\r\n"
               ",\"Home Field\",\"Home Field\",\"Home Field\",\"Home Field\"\r\n";
    // Other programs look the points up by the waypoint line's name, comma and all.
    QTest::newRow("name holding a comma as the line holds it, for other programs")
        << points + "----\r\n"
        << "HAHNWE"
        << points +
               "----\r\n,\"Hahnweide, Kirchheim\",\"Hahnweide, Kirchheim\","
               "\"Hahnweide, Kirchheim\",\"Hahnweide, Kirchheim\"\r\n";
    // Every LF becomes CR LF and the mark stays first. The input's last line lacks a line end, so
    // one is added before the new task line.
    QTest::newRow("UTF-8 with byte-order mark and LF: mark kept, CR LF")
        << QByteArray("\xEF\xBB\xBFh\n\"K\xC3\xB6ln\",K,DE,5000.000N,00700.000E,\n----\n,\"x\"")
        << "K"
        << QByteArray(
               "\xEF\xBB\xBFh\r\n\"K\xC3\xB6ln\",K,DE,5000.000N,00700.000E,\r\n----\r\n"
               ",\"x\"\r\n,\"K\xC3\xB6ln\",\"K\xC3\xB6ln\",\"K\xC3\xB6ln\",\"K\xC3\xB6ln\"\r\n");
    // Many tools write UTF-8 without a mark: the line keeps every letter, byte for byte, and no
    // mark is added.
    QTest::newRow("UTF-8 without mark, as other tools write it: kept so")
        << QByteArray(
               "h\r\n\"\xC5\x81\xC3\xB3"
               "d\xC5\xBA \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\",\xC5\x81,PL,"
               "5000.000N,01900.000E,\r\n----\r\n")
        << QString::fromUtf8("Ł")
        << QByteArray(
               "h\r\n\"\xC5\x81\xC3\xB3"
               "d\xC5\xBA \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\",\xC5\x81,PL,"
               "5000.000N,01900.000E,\r\n----\r\n"
               ",\"\xC5\x81\xC3\xB3"
               "d\xC5\xBA \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\""
               ",\"\xC5\x81\xC3\xB3"
               "d\xC5\xBA \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\""
               ",\"\xC5\x81\xC3\xB3"
               "d\xC5\xBA \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\""
               ",\"\xC5\x81\xC3\xB3"
               "d\xC5\xBA \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\"\r\n");
    // The UTF-16 rows build both files with the same helper. The new line must come out in the
    // file's own encoding and byte order.
    QTest::newRow("UTF-16")
        << utf16le("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n----\r\n") << "A"
        << utf16le("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n----\r\n,\"A\",\"A\",\"A\",\"A\"\r\n");
    QTest::newRow("UTF-16BE: mark and byte order kept")
        << utf16be("h\r\n\"\u20AC\",A,DE,4800.000N,00900.000E,\r\n----\r\n") << "A"
        << utf16be(
               "h\r\n\"\u20AC\",A,DE,4800.000N,00900.000E,\r\n----\r\n"
               ",\"\u20AC\",\"\u20AC\",\"\u20AC\",\"\u20AC\"\r\n");
  }
  void saveAppendsTheTaskLine() {
    QFETCH(QByteArray, file);
    QFETCH(QString, home);
    QFETCH(QByteArray, written);
    load(file);
    setHomeField(home);
    // The answer is scripted before the click, because the question is asked during the click.
    fx->dialogs.answerButton(MsgButton::Yes);
    form->CnButton3->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{kSaveQuestion});
    const ScriptedDialogs::Shown question = fx->dialogs.shown().first();
    QCOMPARE(question.kind, MsgKind::Confirmation);
    // The question must default to No, so Enter alone does not write the file.
    QCOMPARE(question.defaultButton, MsgButton::No);
    QCOMPARE(test::readFile(cupPath), written);
    // The directory holds only task.cup, so a save leaves no backup or temporary file beside the
    // CUP file.
    QCOMPARE(QDir(fx->dataDir()).entryList(QDir::Files), QStringList{"task.cup"});
  }

  void twoSavesGiveTwoLinesAndGeneratedCodesDropOut() {
    load(kHeader +
         "\"Home\",HOME,DE,4800.000N,00900.000E,,,,,,\r\n"
         "\"No code\",,DE,4801.000N,00900.000E,,,,,,\r\n"
         "\"North\",NORTH,DE,4810.000N,00900.000E,,,,,,\r\n----\r\n");
    setHomeField("HOME");
    // The selection is set directly. The "@-2" entry with a generated code and the "NO POINT,"
    // entry drop out, which leaves Home, North and Home for the task line.
    form->CnListBox2->setItems({"HOME, Home TAKE OFF", "@-2, No code START", "NORTH, North",
                                "NO POINT,", "HOME, Home FINISH LANDING"});
    fx->dialogs.answerButton(MsgButton::Yes);
    form->CnButton3->click();
    fx->dialogs.answerButton(MsgButton::Yes);
    form->CnButton3->click();
    const QByteArray line = ",\"Home\",\"North\",\"Home\"\r\n";
    // Each save appends its own line. Two saves give two equal lines directly after the marker
    // line.
    QVERIFY(test::readFile(cupPath).endsWith("----\r\n" + line + line));
    QCOMPARE(fx->dialogs.messages(), QStringList({kSaveQuestion, kSaveQuestion}));
  }

  // The "no home" row expects an empty message list, so without a home field not even the question
  // is asked.
  void saveRefusedLeavesTheFileAlone_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("answered No") << "no" << QStringList{kSaveQuestion};
    QTest::newRow("no home field") << "no home" << QStringList{};
    QTest::newRow("no marker") << "no marker"
                               << QStringList{kSaveQuestion, librarymessage::noTaskSection()};
    QTest::newRow("empty selection")
        << "empty" << QStringList{kSaveQuestion, librarymessage::emptySelection()};
    QTest::newRow("no point in the file")
        << "no point" << QStringList{kSaveQuestion, librarymessage::noPointInFile()};
    // Searched from the header on, the marker is then the header: no turnpoint line precedes it.
    QTest::newRow("header holding the marker")
        << "header marker" << QStringList{kSaveQuestion, librarymessage::noPointInFile()};
  }
  void saveRefusedLeavesTheFileAlone() {
    QFETCH(QString, situation);
    QFETCH(QStringList, messages);
    const QByteArray points = kHeader + "\"Home\",HOME,DE,4800.000N,00900.000E,,,,,,\r\n";
    // The "no marker" file has no task section at all. The "header marker" file hides the marker
    // text inside its header line. Every other situation starts from a file with a marker and one
    // task line.
    if (situation == "no marker")
      load(points);
    else if (situation == "header marker")
      load("name,code,----\r\n" + points.mid(kHeader.size()) + "----\r\n");
    else
      load(points + "----\r\n,\"Home\"\r\n");
    const QByteArray before = test::readFile(cupPath);
    setHomeField("HOME");
    if (situation == "no home")
      form->CnListBox3->clear();
    if (situation == "empty")
      form->CnListBox2->clear();
    // Both entries drop out of a task line, so the selection holds no point the file knows.
    if (situation == "no point")
      form->CnListBox2->setItems({"NO POINT,", "@-9, Gone"});
    fx->dialogs.answerButton(situation == "no" ? MsgButton::No : MsgButton::Yes);
    form->CnButton3->click();
    QCOMPARE(fx->dialogs.messages(), messages);
    // In each refused case the file must stay the same byte for byte, not just keep its task
    // lines.
    QCOMPARE(test::readFile(cupPath), before);
  }

  void saveToAFileThatCannotBeWrittenOrIsGone() {
    // Removed since it was read: said so, nothing created.
    load(kHeader + "\"Home\",HOME,DE,4800.000N,00900.000E,,,,,,\r\n----\r\n");
    setHomeField("HOME");
    QFile::remove(cupPath);
    fx->dialogs.answerButton(MsgButton::Yes);
    form->CnButton3->click();
    // value(1) returns an empty default when there is no second message, so a missing error makes
    // the test fail instead of reading past the list.
    QCOMPARE(fx->dialogs.shown().value(1).kind, MsgKind::Error);
    QVERIFY(fx->dialogs.messages().value(1).contains("could not be read"));
    QVERIFY(!QFile::exists(cupPath));

    // On a medium that has become read-only: said so, the file as it was.
    REQUIRE_PRIVATE_MOUNTS();
    const QString card = "/media/cupcard";
    QString error;
    QVERIFY2(test::mountCard(card, &error), qPrintable(error));
    load(kHeader + "\"Home\",HOME,DE,4800.000N,00900.000E,,,,,,\r\n----\r\n,\"Home\"\r\n",
         card + "/task.cup");
    const QByteArray before = test::readFile(cupPath);
    // The file is loaded while the medium is writable and only then remounted read-only, so the
    // save meets the failure at write time.
    QVERIFY2(test::remountReadOnly(card, &error), qPrintable(error));
    fx->dialogs.clear();
    fx->dialogs.answerButton(MsgButton::Yes);
    form->CnButton3->click();
    QCOMPARE(fx->dialogs.messages().size(), 2);
    QCOMPARE(fx->dialogs.shown().at(1).kind, MsgKind::Error);
    QVERIFY(fx->dialogs.messages().at(1).contains("could not be written; it is unchanged"));
    QCOMPARE(test::readFile(cupPath), before);
    // QDir::Hidden is included so that a hidden temporary file left by a failed write would also
    // show up.
    QCOMPARE(QDir(card).entryList(QDir::Files | QDir::Hidden), QStringList{"task.cup"});
    // "Delete" in the dialog on the same medium: the line stays in the file and in the list.
    selectTask({[this] {
      fx->dialogs.clear();
      fx->dialogs.answerButton(MsgButton::Yes);
      dialog->TextListBox1->setCurrentRow(0);
      // Deleting the selected line also has to write the file. The write fails, so both the file
      // and the dialog's list must keep the line.
      dialog->CnButton2->click();
      QVERIFY(fx->dialogs.messages().value(1).contains("could not be written; it is unchanged"));
      QCOMPARE(listed(), QStringList{"\"Home\","});
      dialog->CnButton3->click();
    }});
    QCOMPARE(test::readFile(cupPath), before);
    // Unmounting is the test's last step, after the file has been compared.
    QVERIFY(test::unmountCard(card, &error));
  }

  void selectShowsDistanceAndUseFillsTheSelection() {
    load(test::readFile(test::fixturePath("othersoftware.cup")));
    setHomeField("HOME");
    const QString mainLabel = form->Bat2->text();
    dialog->Label1->setText("old heading");
    // The index is set to something other than the row the step picks, so the later comparison
    // with 3 proves that "Use" stored the pick.
    fx->state.SelectedTaskIndex = 0;
    QString headingShown;
    QString distanceShown;
    selectTask({[&] {
      headingShown = dialog->Label1->text();
      clickRow(3);
      distanceShown = dialog->Label1->text();
      // The distance shown for the clicked row belongs to the dialog's heading only, while it is
      // open.
      QCOMPARE(form->Bat2->text(), mainLabel);  // the main window's label keeps its text
      dialog->CnButton4->click();
    }});
    QCOMPARE(openings, 1);
    QCOMPARE(headingShown, QString("Select from 5 saved tasks:"));
    // Home to Klippeneck and back: 2 x 21.39 km.
    QCOMPARE(distanceShown, QString("Total Distance: 42.8km"));
    // "Use" stores the picked row and expands the saved task into the selection, wrapping the home
    // field as take-off, start, finish and landing around the turnpoint.
    QCOMPARE(fx->state.SelectedTaskIndex, 3);
    QCOMPARE(
        form->CnListBox2->items(),
        QStringList({"HOME, Home Field TAKE OFF", "HOME, Home Field START", "KLIPPE, Klippeneck",
                     "HOME, Home Field FINISH", "HOME, Home Field LANDING"}));
    QCOMPARE(form->Bat2->text(), QString("Total Distance: 42.8km"));
    QVERIFY(fx->dialogs.messages().isEmpty());

    // Reopened: the count again, the same line selected.
    selectTask({[&] {
      headingShown = dialog->Label1->text();
      // On reopening, the dialog selects the row stored by the last "Use".
      QCOMPARE(dialog->selectedTaskRow(), 3);
      dialog->CnButton3->click();
    }});
    QCOMPARE(headingShown, QString("Select from 5 saved tasks:"));
  }

  void headingEmptiedBeforeShowing() {
    load(kHeader + "\"Home\",HOME,DE,4800.000N,00900.000E,,,,,,\r\n-----Related Tasks-----\r\n");
    setHomeField("HOME");
    // The heading is given a distance text first, so the check inside the step proves that showing
    // the dialog emptied it.
    dialog->Label1->setText("Total Distance: 5.0km");
    QStringList shown;
    selectTask({[&] {
      shown = listed();
      QCOMPARE(dialog->Label1->text(), QString());
      dialog->CnButton4->click();  // nothing to use
      // Neither "Use" nor a double-click on the placeholder line may close the dialog, since the
      // line names no task.
      QTest::mouseDClick(dialog->TextListBox1->viewport(), Qt::LeftButton, {}, onRow(0));
      QVERIFY(dialog->isVisible());
      dialog->CnButton3->click();
    }});
    QCOMPARE(shown, QStringList{"NO TASKS IN CUP FILE !"});
    QCOMPARE(openings, 1);
  }

  void optionLineGivesNoPointEntries() {
    load(test::readFile(test::fixturePath("othersoftware.cup")));
    setHomeField("HOME");
    fx->state.SelectedTaskIndex = 1;
    selectTask({[&] { dialog->CnButton4->click(); }});
    // Using this line yields one "NO POINT," entry for each of its three fields and no turnpoint.
    QCOMPARE(form->CnListBox2->items(), QStringList({"NO POINT,", "NO POINT,", "NO POINT,"}));
  }

  void noHomeFieldOpensNothing() {
    load(test::readFile(test::fixturePath("othersoftware.cup")));
    form->CnListBox3->clear();
    selectTask({});
    // The driver counts every showing, expected or not, so zero openings proves the dialog never
    // appeared.
    QCOMPARE(openings, 0);
  }

  // Without a home field both buttons keep silent, and their tooltip and description say why;
  // with one they are as before; a new CUP file empties the home field and the hint is back.
  void withoutAHomeFieldTheButtonsSayWhy() {
    const QString hint = "Define a home field first: drag a turnpoint onto Home Field";
    auto saysWhy = [&](bool says) {
      for (QPushButton* button : {form->CnButton2, form->CnButton3}) {
        const QString expected = says ? hint : QString();
        // The tooltip and the accessible description must both carry the hint, or both be empty,
        // while the accessible name stays the button's own caption.
        QCOMPARE(button->toolTip(), expected);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Description), expected);
        QCOMPARE(accessible->text(QAccessible::Name), button->text());
      }
    };
    saysWhy(true);  // the start with no stored home field puts an empty entry there
    load(test::readFile(test::fixturePath("othersoftware.cup")));
    saysWhy(true);
    selectTask({});
    form->CnButton3->click();  // "Save Task": no question
    QCOMPARE(openings, 0);
    // No scripted dialog may have been shown, so "Save Task" without a home field does not even
    // ask its question.
    QVERIFY(fx->dialogs.shown().isEmpty());
    setHomeField("HOME");
    saysWhy(false);
    // The file dialog is scripted to return the same path, so "Set CUP file" reloads the same
    // file.
    fx->dialogs.answerFile(cupPath);
    form->CnButton1->click();  // "Set CUP file" empties the home field
    QCOMPARE(form->CnListBox3->count(), 0);
    saysWhy(true);
  }

  void capacityLoopAndItsWayOut_data() {
    QTest::addColumn<bool>("useFittingTask");
    QTest::newRow("Cancel after the message: selection from before") << false;
    QTest::newRow("a task that fits ends it") << true;
  }
  void capacityLoopAndItsWayOut() {
    QFETCH(bool, useFittingTask);
    // Row 0 of the dialog is the thirteen-point task and row 1 is Home, Point 1, Home.
    load(kHeader + "\"Home\",HOME,DE,4800.000N,00900.000E,,,,,,\r\n" + thirteenPoints() +
         "----\r\n" + thirteenPointTask() + ",\"Home\",\"Point 1\",\"Home\"\r\n");
    setHomeField("HOME");
    form->CnListBox2->setItems(
        {"HOME, Home TAKE OFF", "P0002, Point 2 START", "HOME, Home FINISH", "HOME, Home LANDING"});
    const QStringList before = form->CnListBox2->items();
    // Recalculating here gives the distance text that the cancel case must find again afterwards.
    form->RecalcList(1);
    const QString beforeDistance = form->Bat2->text();
    // The first step uses the oversized task, which brings the message and reopens the dialog. The
    // second step either uses the fitting task or cancels.
    selectTask({[this] {
                  dialog->TextListBox1->setCurrentRow(0);
                  dialog->CnButton4->click();
                },
                [this, useFittingTask] {
                  if (useFittingTask) {
                    dialog->TextListBox1->setCurrentRow(1);
                    dialog->CnButton4->click();
                  } else {
                    dialog->CnButton3->click();
                  }
                }});
    QCOMPARE(openings, 2);
    // Only one capacity message may be recorded across both openings, and it has to be of the
    // information kind.
    QCOMPARE(fx->dialogs.messages(), QStringList{kTooMany});
    QCOMPARE(fx->dialogs.shown().first().kind, MsgKind::Information);
    if (useFittingTask) {
      QCOMPARE(form->CnListBox2->items(),
               QStringList({"HOME, Home", "P0001, Point 1", "HOME, Home"}));
    } else {
      QCOMPARE(form->CnListBox2->items(), before);
      QCOMPARE(form->Bat2->text(), beforeDistance);
    }
  }

  void cancelWithoutTheMessageKeepsTheSelection() {
    load(test::readFile(test::fixturePath("othersoftware.cup")));
    setHomeField("HOME");
    form->CnListBox2->setItems({"KLIPPE, Klippeneck"});
    selectTask({[this] {
      clickRow(0);
      dialog->CnButton3->click();
    }});
    QCOMPARE(openings, 1);
    QCOMPARE(form->CnListBox2->items(), QStringList{"KLIPPE, Klippeneck"});
    // The click computed the saved task: its values stay until the next edit.
    QCOMPARE(fx->state.TaskPointCount, 6);
  }

  void helpFromTheDialogAndClosingIt() {
    load(test::readFile(test::fixturePath("othersoftware.cup")));
    setHomeField("HOME");
    // The help file only needs to exist. Help calls are recorded by the fixture's shell.
    fx->shell.helpFile = test::fixturePath("othersoftware.cup");  // any file that exists
    QWidget helpWindow;
    helpWindow.setWindowTitle("Vantari Help");
    selectTask({[&] {
      dialog->CnButton1->click();
      helpWindow.show();
      // The help window is shown after the help call, and closing the dialog must hide this
      // top-level window titled "Vantari Help".
      dialog->CnButton3->click();
    }});
    QCOMPARE(fx->shell.helpCalls.size(), 1);
    // The topic number is compared as the dialog passes it, with no meaning assumed here.
    QCOMPARE(fx->shell.helpCalls.first().topic, 1006);
    QVERIFY(!helpWindow.isVisible());
  }

  void sampleFileRoundTrip() {
    const QByteArray sample = test::readFile(test::samplePath("SouthGermany.cup"));
    load(sample);
    setHomeField("LAICHI");
    int listedBefore = 0;
    selectTask({[&] {
      listedBefore = dialog->TextListBox1->count();
      dialog->TextListBox1->setCurrentRow(1);
      dialog->CnButton4->click();
    }});
    const QStringList used = form->CnListBox2->items();
    QCOMPARE(used.size(), 6);
    QVERIFY(!used.join("|").contains("NO POINT"));
    fx->dialogs.answerButton(MsgButton::Yes);
    form->CnButton3->click();
    QVERIFY(test::readFile(cupPath).startsWith(sample));
    // lastIndexOf searches from three bytes before the end, so it skips the final CR LF and finds
    // the line break before the last line. For a file ending "\r\nABC\r\n" of n bytes that break
    // is at n-7, giving n-(n-7)-2 = 5, the length of "ABC\r\n". The growth must equal the length
    // of the sample's last line.
    QCOMPARE(test::readFile(cupPath).size() - sample.size(),
             qsizetype(sample.size() - sample.lastIndexOf("\r\n", sample.size() - 3) - 2));
    selectTask({[&] {
      QCOMPARE(dialog->TextListBox1->count(), listedBefore + 1);
      // The line appended by the save shows as the last row and reads the same as row 1, the row
      // that was used.
      QCOMPARE(listed().last(), listed().at(1));
      dialog->TextListBox1->setCurrentRow(listedBefore);
      fx->dialogs.answerButton(MsgButton::Yes);
      dialog->CnButton2->click();
      dialog->CnButton3->click();
    }});
    // Deleting the appended row must restore the sample exactly, byte for byte.
    QCOMPARE(test::readFile(cupPath), sample);
  }
};

int main(int argc, char** argv) {
  // A non-negative result is an exit code returned at once. A negative one means the tests run in
  // this process.
  if (const int rc = test::runInPrivateMountNamespace(argc, argv); rc >= 0)
    return rc;
  QApplication app(argc, argv);
  LibraryWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "librarywindow_test.moc"
