// Tasks taken in through the real main window: "Import..." of the task selection dialog (a task
// file, a QR text file, a CUP file's task line chosen in "Import Task"), Ctrl+V with a QR task
// text on the clipboard, a file dropped on the main window, and a task file on the command
// line. The selection is the one built by hand; a point missing from the CUP file imports
// nothing, is named, and leaves the selection as it was; the CUP file is never changed.
#include <QClipboard>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include "app/opencupfile.h"
#include "controls/whenmodal.h"
#include "exchange/polyline.h"
#include "exchange/taskfilefilter.h"
#include "library/tform7.h"
#include "settings/settingnames.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"
#include "taskimport/importmessages.h"
#include "taskimport/taskchooser.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::whenModal;

namespace {

QString exchangeFixture(const QString& name) {
  return QStringLiteral(VANTARI_EXCHANGE_FIXTURES "/") + name;
}

const QString kTooMany = QStringLiteral("Too Many TP's for Flarm!");

// The worked task as a CUP task line of another program: take-off, start, Didcot, Membury,
// finish, landing; and a line naming a point the file lacks.
const QByteArray kTaskLines =
    "\"Day 1\",\"Lasham\",\"Lasham\",\"Didcot\",\"Membury\",\"Lasham\",\"Lasham\"\r\n"
    "Options,NoStart=12:00:00\r\n"
    "ObsZone=0,Style=2,R1=500m,A1=180,Line=1\r\n"
    "\"Short\",\"Lasham\",\"Lasham\",\"Lasham\"\r\n";

}  // namespace

class TaskImportTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  QString cupPath;
  QByteArray cupBytes;

  void load(const QByteArray& bytes) {
    cupPath = fx->dataDir() + "/Lasham.cup";
    cupBytes = bytes;
    test::writeFile(cupPath, bytes);
    form->myFileName = cupPath;
    form->loadCupData();
    QVERIFY(fx->state.CupLoaded);
  }
  void pickTurnpoint(const QString& code) {
    const QStringList entries = form->CnListBox1->items();
    for (int i = 0; i < entries.size(); ++i) {
      if (entries.at(i).startsWith(code + ",")) {
        form->CnListBox1->setItemIndex(i);
        return;
      }
    }
    QFAIL(qPrintable("no turnpoint " + code));
  }
  QPoint onEntry(int row) const {
    return form->CnListBox2->visualRect(form->CnListBox2->model()->index(row, 0)).center();
  }
  // Home field LASHAM, NEW Task, Didcot and Membury dropped before the finish: the worked task
  // built by hand. Returns the selection and its distance label.
  QStringList buildByHand() {
    pickTurnpoint("LASHAM");
    Q_EMIT form->CnListBox3->dropped(form->CnListBox1, {10, 10});
    pickTurnpoint("DIDCOT");
    form->CnListBox2DragDrop(form->CnListBox1, onEntry(2));
    pickTurnpoint("MEMBUR");
    form->CnListBox2DragDrop(form->CnListBox1, onEntry(3));
    return QStringList(form->CnListBox2->items()) << form->Bat2->text();
  }
  QStringList selectionAndDistance() const {
    return QStringList(form->CnListBox2->items()) << form->Bat2->text();
  }
  // Presses "Select Task" and "Import..." with `path` answered in the file dialog.
  void importThroughTheDialog(const QString& path, bool* dialogStaysOpen = nullptr) {
    whenModal<TForm7>([this, path, dialogStaysOpen](TForm7& dialog) {
      fx->dialogs.answerFile(path);
      dialog.CnButton5->click();
      if (dialogStaysOpen)
        *dialogStaysOpen = dialog.isVisible();
      if (dialog.isVisible())
        dialog.CnButton3->click();
    });
    form->CnButton2->click();
  }

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    load(test::readFile(exchangeFixture("Lasham.cup")));
    fx->dialogs.clear();
  }
  void cleanup() {
    // Importing never changes the CUP file.
    QCOMPARE(test::readFile(cupPath), cupBytes);
    fx.reset();
  }

  void importButtonBesideTheDialogsControls() {
    TForm7& dialog = *fx->form7;
    QCOMPARE(dialog.CnButton5->text(), QString("Import..."));
    QCOMPARE(dialog.CnButton5->accessibleName(), QString("Import..."));
    // In the bottom row between "Use" and "Delete", which stay where they were.
    QCOMPARE(dialog.CnButton5->geometry(), QRect(120, 308, 75, 25));
    QCOMPARE(dialog.CnButton4->geometry(), QRect(16, 308, 75, 25));
    QCOMPARE(dialog.CnButton2->geometry(), QRect(224, 308, 75, 25));
    QCOMPARE(dialog.CnButton3->geometry(), QRect(432, 308, 75, 25));
    QCOMPARE(dialog.CnButton4->nextInFocusChain(), dialog.CnButton5);
  }

  void importThroughTheDialogGivesTheHandBuiltSelection_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow(".xctsk") << exchangeFixture("Lasham.xctsk");
    QTest::newRow(".tsk") << exchangeFixture("Lasham.tsk");
    QTest::newRow("QR text file") << exchangeFixture("Lasham-qr.txt");
  }
  void importThroughTheDialogGivesTheHandBuiltSelection() {
    QFETCH(QString, file);
    const QStringList byHand = buildByHand();
    QCOMPARE(byHand.first(), QString("LASHAM, Lasham TAKE OFF"));
    QCOMPARE(byHand.size(), 7);
    form->CnButton8->click();  // NEW Task
    QVERIFY(selectionAndDistance() != byHand);
    fx->dialogs.clear();
    bool dialogStaysOpen = true;
    importThroughTheDialog(file, &dialogStaysOpen);
    QVERIFY(!dialogStaysOpen);
    QCOMPARE(selectionAndDistance(), byHand);
    QVERIFY(fx->dialogs.messages().isEmpty());
    const ScriptedDialogs::Shown fileDialog = fx->dialogs.shown().first();
    QCOMPARE(fileDialog.type, ScriptedDialogs::Type::OpenFile);
    QCOMPARE(fileDialog.text, taskFileFilter());
    QCOMPARE(fileDialog.initialDir, fx->dataDir());
  }

  void missingPointImportsNothingAndIsNamed() {
    // Membury is not in this CUP file: a turnpoint of another name lies 5.6 km north of it.
    QByteArray withoutMembury = cupBytes;
    withoutMembury.replace("\"Membury\",MEMBUR,GB,5128.536N", "\"Farm\",FARM,GB,5131.536N");
    QVERIFY(withoutMembury != cupBytes);
    load(withoutMembury);
    pickTurnpoint("LASHAM");
    Q_EMIT form->CnListBox3->dropped(form->CnListBox1, {10, 10});
    pickTurnpoint("BENSON");
    form->CnListBox2DragDrop(form->CnListBox1, onEntry(2));
    const QStringList before = selectionAndDistance();
    fx->dialogs.clear();
    bool dialogStaysOpen = false;
    importThroughTheDialog(exchangeFixture("Lasham.xctsk"), &dialogStaysOpen);
    QVERIFY(dialogStaysOpen);
    QCOMPARE(selectionAndDistance(), before);
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"The task was not imported. These points are not in the CUP file (no "
                         "turnpoint of the same name within 1 km, none at all within 200 m):\r\n"
                         "\"Membury\" at 51.47560 N 1.56610 W"});
    QCOMPARE(fx->dialogs.shown().last().kind, MsgKind::Warning);
  }

  void refusedFileSaysWhyAndChangesNothing() {
    const QString damaged = fx->dataDir() + "/damaged.xctsk";
    test::writeFile(damaged, test::readFile(exchangeFixture("Lasham.xctsk")).left(300));
    const QStringList before = buildByHand();
    fx->dialogs.clear();
    importThroughTheDialog(damaged);
    QCOMPARE(selectionAndDistance(), before);
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"The task was not imported.\r\n\"damaged.xctsk\", line 3, column 97: "
                         "expected a JSON task (unterminated string)"});
    QCOMPARE(fx->dialogs.shown().last().kind, MsgKind::Error);
  }

  void cupTaskLineChosenInImportTask() {
    const QString tasks = fx->dataDir() + "/Contest.cup";
    test::writeFile(tasks, test::readFile(exchangeFixture("Lasham.cup")) + kTaskLines);
    const QByteArray tasksBefore = test::readFile(tasks);
    const QStringList byHand = buildByHand();
    form->CnButton8->click();
    // The task lines are listed, not the options and zone lines that belong to a task line;
    // choosing a task line of too few points says why not.
    bool chooserShown = false;
    whenModal<TaskChooser>(
        [](TaskChooser& chooser) {
          QCOMPARE(chooser.windowTitle(), QString("Import Task"));
          QCOMPARE(chooser.Label1->text(), QString("Tasks in Contest.cup:"));
          QCOMPARE(chooser.TaskList->count(), 2);
          QCOMPARE(chooser.chosenRow(), 0);
          chooser.TaskList->setCurrentRow(1);
          chooser.ImportButton->click();
        },
        &chooserShown);
    QVERIFY(!form->importTaskFile(tasks, form));
    QVERIFY(chooserShown);
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"The task was not imported.\r\n\"Contest.cup\", line 10: expected four "
                         "points or more: take-off, start, finish and landing"});
    // The task line, chosen with Enter.
    fx->dialogs.clear();
    whenModal<TaskChooser>(
        [](TaskChooser& chooser) { QTest::keyClick(chooser.TaskList, Qt::Key_Return); });
    QVERIFY(form->importTaskFile(tasks, form));
    QCOMPARE(selectionAndDistance(), byHand);
    QVERIFY(fx->dialogs.messages().isEmpty());
    // Cancelled: nothing changes.
    form->CnButton8->click();
    const QStringList newTask = selectionAndDistance();
    whenModal<TaskChooser>([](TaskChooser& chooser) { chooser.CancelButton->click(); });
    QVERIFY(!form->importTaskFile(tasks, form));
    QCOMPARE(selectionAndDistance(), newTask);
    QCOMPARE(test::readFile(tasks), tasksBefore);
  }

  // The landing is the task's own where the file names one (a CUP task line), else the task's
  // take-off (.xctsk), else the home field (.xctsk without take-off, .tsk). Home field BENSON.
  void landingOfAnImportedTask_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("takeoff");
    QTest::addColumn<QString>("landing");
    const QByteArray cupTask = test::readFile(exchangeFixture("Lasham.cup")) +
                               "\"Day 2\",\"Lasham\",\"Lasham\",\"Didcot\",\"Membury\","
                               "\"Lasham\",\"Didcot\"\r\n";
    const QByteArray xctsk = test::readFile(exchangeFixture("Lasham.xctsk"));
    QByteArray withoutTakeoff;
    for (const QByteArray& line : xctsk.split('\n')) {
      if (!line.contains("TAKEOFF"))
        withoutTakeoff += line + '\n';
    }
    QVERIFY(withoutTakeoff.size() < xctsk.size());
    QTest::newRow("CUP task line") << "Contest.cup" << cupTask << "LASHAM, Lasham"
                                   << "DIDCOT, Didcot";
    QTest::newRow(".xctsk with take-off") << "Lasham.xctsk" << xctsk << "LASHAM, Lasham"
                                          << "LASHAM, Lasham";
    QTest::newRow(".xctsk without take-off") << "Start.xctsk" << withoutTakeoff << "BENSON, Benson"
                                             << "BENSON, Benson";
    QTest::newRow(".tsk") << "Lasham.tsk" << test::readFile(exchangeFixture("Lasham.tsk"))
                          << "BENSON, Benson"
                          << "BENSON, Benson";
  }
  void landingOfAnImportedTask() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, takeoff);
    QFETCH(QString, landing);
    const QString path = fx->dataDir() + "/" + file;
    test::writeFile(path, bytes);
    pickTurnpoint("BENSON");
    Q_EMIT form->CnListBox3->dropped(form->CnListBox1, {10, 10});
    QCOMPARE(form->CnListBox3->item(0), QString("BENSON, Benson"));
    if (file.endsWith(".cup")) {
      whenModal<TaskChooser>(
          [](TaskChooser& chooser) { QTest::keyClick(chooser.TaskList, Qt::Key_Return); });
    }
    QVERIFY(form->importTaskFile(path, form));
    const QStringList selection = form->CnListBox2->items();
    QCOMPARE(selection.size(), 6);
    QCOMPARE(selection.first(), takeoff + " TAKE OFF");
    QCOMPARE(selection.mid(1, 4), QStringList({"LASHAM, Lasham START", "DIDCOT, Didcot",
                                               "MEMBUR, Membury", "LASHAM, Lasham FINISH"}));
    QCOMPARE(selection.last(), landing + " LANDING");
    QVERIFY(fx->dialogs.messages().isEmpty());
  }

  void ctrlVImportsAQrTaskText() {
    const QStringList byHand = buildByHand();
    form->CnButton8->click();
    const QStringList newTask = selectionAndDistance();
    fx->dialogs.clear();
    // Other text on the clipboard: Ctrl+V does nothing.
    QGuiApplication::clipboard()->setText("Lasham Didcot Membury");
    QTest::keyClick(form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(selectionAndDistance(), newTask);
    QVERIFY(fx->dialogs.shown().isEmpty());
    // A damaged QR text: said why.
    QByteArray qr = test::readFile(exchangeFixture("Lasham-qr.txt"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(qr).replace("b{pHoydyHsIg^", "b{pH"));
    form->CnListBox1->setFocus();
    QTest::keyClick(form->CnListBox1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(selectionAndDistance(), newTask);
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"The task was not imported.\r\n\"Clipboard text\", point 4, \"z\": "
                         "expected four numbers in the polyline code: longitude, latitude, "
                         "altitude, radius"});
    fx->dialogs.clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(qr));
    QTest::keyClick(form->CnListBox1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(selectionAndDistance(), byHand);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void droppedFileIsImported() {
    const QStringList byHand = buildByHand();
    form->CnButton8->click();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(exchangeFixture("Lasham.tsk"))});
    // Over the pilot's selection, which takes only its own entries: the window takes the file.
    QWidget* target = form->CnListBox2->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(selectionAndDistance(), byHand);
    QVERIFY(fx->dialogs.shown().isEmpty());

    // Files the import does not read, and several files, are not taken.
    for (const QList<QUrl>& urls :
         {QList<QUrl>{QUrl::fromLocalFile(test::samplePath("Gliders.gtf"))},
          QList<QUrl>{QUrl::fromLocalFile(exchangeFixture("Lasham.tsk")),
                      QUrl::fromLocalFile(exchangeFixture("Lasham.xctsk"))},
          QList<QUrl>{QUrl::fromLocalFile(fx->dataDir() + "/gone.xctsk")}}) {
      QMimeData other;
      other.setUrls(urls);
      QDragEnterEvent refused(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &refused);
      QVERIFY(!refused.isAccepted());
    }
  }

  void taskFileOnTheCommandLine() {
    fx.reset();
    fx = std::make_unique<MainWindowFixture>();
    cupPath = fx->dataDir() + "/Stored.cup";
    cupBytes = test::readFile(exchangeFixture("Lasham.cup"));
    test::writeFile(cupPath, cupBytes);
    TRegistryEdit settings = fx->settings();
    settings.WriteString(settingname::kCupFile, cupPath);
    settings.WriteString(settingname::kHomeField, "LASHAM, Lasham");
    settings.WriteString(settingname::kGliderTypes, test::samplePath("Gliders.gtf"));
    form = &fx->create({exchangeFixture("Lasham.xctsk")});
    QCOMPARE(form->Bat1->text(), QString("Stored"));
    QCOMPARE(form->CnListBox2->items(),
             QStringList({"LASHAM, Lasham TAKE OFF", "LASHAM, Lasham START", "DIDCOT, Didcot",
                          "MEMBUR, Membury", "LASHAM, Lasham FINISH", "LASHAM, Lasham LANDING"}));
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  // Handed over by a later start (the file manager's "Open with"): imported, also while "Set
  // CUP file" is locked, since the CUP file stays as it is.
  void taskFileHandedOver() {
    const QStringList byHand = buildByHand();
    form->CnButton8->click();
    form->CnButton1->setEnabled(false);
    openHandedOverCupFile(*form, exchangeFixture("Lasham.tsk"));
    QCOMPARE(selectionAndDistance(), byHand);
    QCOMPARE(form->myFileName, cupPath);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void taskOverTheCapacityLeavesTheSelection() {
    // Turnpoints with six-character codes: each entry counts 15, the take-off's code once more
    // and 7. Ten of them with take-off and landing: 12 entries, 193, over the limit; nine: 178.
    QByteArray lines = cupBytes.left(cupBytes.indexOf("-----"));
    QStringList points;
    for (int i = 0; i < 10; ++i) {
      lines += QStringLiteral("\"P%1\",PNT%2,GB,50%3.000N,00100.000W,,1,,,,\r\n")
                   .arg(i)
                   .arg(i, 3, 10, QChar('0'))
                   .arg(i, 2, 10, QChar('0'))
                   .toLatin1();
      const qint64 lat = qRound64((50.0 + i / 60.0) * 100000);
      const QString z = encodePolyline({-100000, lat, 0, 500}).replace("\\", "\\\\");
      points.append(QStringLiteral("{\"n\":\"P%1\",\"z\":\"%2\"}").arg(i).arg(z));
    }
    load(lines + "----\r\n");
    const auto qrOf = [](const QStringList& list) {
      return "XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":[" + list.join(',') + "]}";
    };
    pickTurnpoint("LASHAM");
    Q_EMIT form->CnListBox3->dropped(form->CnListBox1, {10, 10});
    const QStringList before = selectionAndDistance();
    fx->dialogs.clear();
    QVERIFY(!form->importTaskText(qrOf(points), "qr", form));
    QCOMPARE(fx->dialogs.messages(), QStringList{kTooMany});
    QCOMPARE(selectionAndDistance(), before);
    fx->dialogs.clear();
    QVERIFY(form->importTaskText(qrOf(points.mid(0, 9)), "qr", form));
    QCOMPARE(form->CnListBox2->count(), 11);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void pointsTakenByPositionAreNamedAfterTheImport() {
    QByteArray renamed = test::readFile(exchangeFixture("Lasham.tsk"));
    renamed.replace("name=\"Didcot\"", "name=\"Didcot Power Station\"");
    const QString file = fx->dataDir() + "/renamed.tsk";
    test::writeFile(file, renamed);
    const QStringList byHand = buildByHand();
    form->CnButton8->click();
    fx->dialogs.clear();
    QVERIFY(form->importTaskFile(file, form));
    QCOMPARE(selectionAndDistance(), byHand);
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"These points were taken by their position, not by their name. Please "
                         "check them:\r\n\"Didcot Power Station\" at 51.62360 N 1.26740 W as "
                         "DIDCOT, Didcot, 0 m away"});
    QCOMPARE(fx->dialogs.shown().last().kind, MsgKind::Information);
  }

  void noCupFileLoaded() {
    fx->state.CupLoaded = false;
    const QStringList before = selectionAndDistance();
    QVERIFY(!form->importTaskFile(exchangeFixture("Lasham.xctsk"), form));
    QCOMPARE(fx->dialogs.messages(), QStringList{importmessage::noCupFile()});
    QCOMPARE(selectionAndDistance(), before);
  }
};

QTEST_MAIN(TaskImportTest)
#include "taskimport_test.moc"
