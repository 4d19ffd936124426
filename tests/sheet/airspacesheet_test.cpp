// "Airspace along the task" on the task sheet of the real main window with the sample file: the
// file chosen with "Airspace...", kept in the settings and read again when it changes; the
// section in the window, on the PDF and for the keyboard.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>

#include "../controls/whenmodal.h"
#include "airspace/airspacesource.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"
#include "sheet/airspacedialog.h"
#include "sheet/airspacefiledrop.h"
#include "sheet/tasksheet.h"
#include "support/mainwindowfixture.h"
#include "support/skip.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

QStringList listTexts(TaskSheet* sheet) {
  QStringList texts;
  auto* list = sheet->findChild<QListWidget*>("airspaceList");
  for (int i = 0; list && i < list->count(); ++i)
    texts << list->item(i)->data(Qt::AccessibleTextRole).toString();
  return texts;
}

QStringList contentTexts(TaskSheet* sheet) {
  QStringList texts;
  for (const SheetTextLine& l : sheet->content().airspaceLines)
    texts << l.text;
  return texts;
}

}  // namespace

class AirspaceSheetTest : public QObject {
  Q_OBJECT
  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  QString airspaceFile;

  void setTask(const QStringList& codes) {
    QStringList entries;
    for (const QString& code : codes)
      for (const QString& entry : form->CnListBox1->items())
        if (entry.startsWith(code + ","))
          entries << entry;
    QCOMPARE(entries.size(), codes.size());
    form->CnListBox2->setItems(entries);
    form->redrawListBox2();
    form->RecalcList(1);
  }
  TaskSheet* openSheet() {
    fx->loadSample();
    setTask({"HAHNWE", "HAHNWE", "AALENH", "ULMMUE", "HAHNWE", "HAHNWE"});
    form->CnButton10->click();
    const auto sheets = form->findChildren<TaskSheet*>();
    return sheets.isEmpty() ? nullptr : sheets.last();
  }
  // "Airspace...", the file chosen through the dialog seam, then OK.
  void chooseFile(TaskSheet* sheet, const QString& path,
                  const std::function<void(AirspaceDialog&)>& more = {}) {
    fx->dialogs.answerFile(path);
    bool reached = false;
    test::whenModal<AirspaceDialog>(
        [more](AirspaceDialog& d) {
          d.findChild<QPushButton*>("chooseAirspaceButton")->click();
          if (more)
            more(d);
          d.findChild<QPushButton*>("okButton")->click();
        },
        &reached);
    sheet->findChild<QPushButton*>("airspaceButton")->click();
    QVERIFY(reached);
  }

  const QStringList expectedLines{
      "Start Hahnweide, Kirchheim - TP 1 Aalen-Heidenheim",
      "Test R-2, R, SFC to FL 95: from km 30.5 to km 36.9",
      "Aalen CTR, D, CTR, GND to 3500ft MSL: from km 59.5 to km 63.2",
      "TP 1 Aalen-Heidenheim - TP 2 Ulm M\u00fcnster",
      "Aalen CTR, D, CTR, GND to 3500ft MSL: from km 0.0 to km 3.7",
      "TP 1 Aalen-Heidenheim lies inside Aalen CTR, D, CTR, GND to 3500ft MSL"};

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
    fx->dialogs.clear();
    airspaceFile = fx->dataDir() + "/airspace.txt";
    test::writeFile(airspaceFile, test::readFile(test::fixturePath("airspace.txt")));
  }
  void cleanup() { fx.reset(); }

  // Without a file the section says how to choose one and prints nothing.
  void withoutAFile() {
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->findChild<QLabel*>("airspaceFileLabel")->text(),
             QStringLiteral("No airspace file chosen: Airspace... chooses one."));
    QVERIFY(listTexts(sheet).isEmpty());
    QVERIFY(sheet->content().airspaceLines.isEmpty());
  }

  // The file chosen: the broken record is named once, the legs list what they cross, the
  // choice is kept for the next start.
  void choosingTheFile() {
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    chooseFile(sheet, airspaceFile);
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"Airspace file \"airspace.txt\": 1 broken record skipped: "
                         "line 19 (no floor)."});
    QCOMPARE(fx->dialogs.shown().first().text, QString::fromLatin1(kAirspaceFileFilter));
    QCOMPARE(listTexts(sheet), expectedLines);
    QCOMPARE(contentTexts(sheet), expectedLines);
    QCOMPARE(fx->settings().ReadString(settingname::kAirspaceFile, QString()), airspaceFile);

    // The next start reads the stored file: a new sheet lists the same without asking.
    fx->close();
    form = &fx->create();
    fx->dialogs.clear();
    TaskSheet* again = openSheet();
    QVERIFY(again);
    QCOMPARE(listTexts(again), expectedLines);
    QVERIFY(fx->dialogs.messages().isEmpty());
  }

  // The classes ticked and the highest altitude change the list and are kept.
  void whatCounts_data() {
    QTest::addColumn<QStringList>("untick");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("restricted unticked")
        << QStringList{"R"} << 3000
        << QStringList{"Start Hahnweide, Kirchheim - TP 1 Aalen-Heidenheim",
                       "Aalen CTR, D, CTR, GND to 3500ft MSL: from km 59.5 to km 63.2",
                       "TP 1 Aalen-Heidenheim - TP 2 Ulm M\u00fcnster",
                       "Aalen CTR, D, CTR, GND to 3500ft MSL: from km 0.0 to km 3.7",
                       "TP 1 Aalen-Heidenheim lies inside Aalen CTR, D, CTR, GND to 3500ft MSL"};
    QTest::newRow("nothing ticked")
        << QStringList{"R", "CTR"} << 3000 << QStringList{"No airspace along the task"};
    // Both floors are above ground: they count at any planned altitude.
    QTest::newRow("planned 500 m") << QStringList{} << 500 << QStringList{};
  }
  void whatCounts() {
    QFETCH(QStringList, untick);
    QFETCH(int, highest);
    QFETCH(QStringList, lines);
    if (lines.isEmpty())
      lines = expectedLines;
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    chooseFile(sheet, airspaceFile, [untick, highest](AirspaceDialog& d) {
      for (const QString& key : untick)
        d.findChild<QCheckBox*>("kind_" + key)->setChecked(false);
      d.findChild<QSpinBox*>("highestAltitudeSpin")->setValue(highest);
    });
    QCOMPARE(listTexts(sheet), lines);
    QCOMPARE(fx->settings().ReadInteger(settingname::kAirspaceHighest, 0), highest);
  }

  // The file changed on disk is read again.
  void followsTheFileOnDisk() {
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    chooseFile(sheet, airspaceFile);
    QByteArray bytes = test::readFile(airspaceFile);
    bytes.replace("AN Test R-2", "AN Test R-3");
    test::writeFile(airspaceFile, bytes);
    QTRY_VERIFY_WITH_TIMEOUT(listTexts(sheet).join("\n").contains("Test R-3"), 10000);
  }

  // The PDF holds the section as the window shows it.
  void pdfHoldsTheSection() {
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    chooseFile(sheet, airspaceFile);
    const QString pdf = fx->home() + "/sheet.pdf";
    fx->dialogs.answerFile(pdf);
    sheet->findChild<QPushButton*>("pdfButton")->click();
    QVERIFY(test::readFile(pdf).startsWith("%PDF"));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
      VANTARI_SKIP("pdftotext is not installed (scripts/test installs it)");
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    QVERIFY(text.waitForFinished(120000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(page.contains("Airspace along the task"), qPrintable(page));
    for (const QString& line : expectedLines)
      QVERIFY2(page.contains(line.simplified()), qPrintable(line));
  }

  // An airspace file dropped on the main window is told by its content and becomes the choice;
  // a task file or a CUP file is left to the import.
  void droppedOnTheMainWindow() {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(airspaceFile)});
    QWidget* target = form->CnListBox1->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(fx->dialogs.messages(),
                 QStringList{"Airspace file \"airspace.txt\" chosen: 2 airspaces.\r\n\r\n"
                             "Airspace file \"airspace.txt\": 1 broken record skipped: "
                             "line 19 (no floor)."});
    QCOMPARE(fx->settings().ReadString(settingname::kAirspaceFile, QString()), airspaceFile);
    fx->dialogs.clear();
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    QCOMPARE(listTexts(sheet), expectedLines);

    auto* dropFilter = form->findChild<AirspaceFileDrop*>();
    QVERIFY(dropFilter);
    const QString task = fx->dataDir() + "/task.txt";
    test::writeFile(task, "XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":[]}");
    for (const QString& other :
         {task, test::samplePath("SouthGermany.cup"), test::samplePath("Gliders.gtf")}) {
      QMimeData notAirspace;
      notAirspace.setUrls({QUrl::fromLocalFile(other)});
      QVERIFY2(dropFilter->droppedFile(&notAirspace).isEmpty(), qPrintable(other));
    }
  }

  // Alt+T reaches the list, which the screen reader names; Alt+A opens "Airspace...".
  void keyboard() {
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    chooseFile(sheet, airspaceFile);
    sheet->show();
    sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    QTest::keyClick(sheet, Qt::Key_T, Qt::AltModifier);
    auto* list = sheet->findChild<QListWidget*>("airspaceList");
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->accessibleName(), QStringLiteral("Airspace along the task"));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentItem()->data(Qt::AccessibleTextRole).toString(), expectedLines[1]);
    bool reached = false;
    test::whenModal<AirspaceDialog>([](AirspaceDialog& d) { d.reject(); }, &reached);
    QTest::keyClick(sheet, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(reached);  // a mnemonic clicks after the button's press is shown
  }
};

QTEST_MAIN(AirspaceSheetTest)
#include "airspacesheet_test.moc"
