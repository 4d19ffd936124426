// "Task Sheet" and Ctrl+T on the real main window with the sample file: what the sheet shows,
// its QR code read back by zbarimg, the files it saves, and its page as a PDF rendered by
// pdftoppm and scanned again.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "library/tasklibrary.h"
#include "sheet/sheetpage.h"
#include "sheet/tasksheet.h"
#include "support/mainwindowfixture.h"
#include "support/skip.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

// What zbarimg reads from a picture: the bytes of its one code, or nothing.
std::optional<QByteArray> scan(const QString& picture) {
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"),
             {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), picture});
  if (!zbar.waitForFinished(120000) || zbar.exitCode() != 0)
    return std::nullopt;
  QByteArray out = zbar.readAllStandardOutput();
  if (out.endsWith('\n'))
    out.chop(1);
  return out;
}

bool have(const char* program) {
  return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

}  // namespace

class TaskSheetTest : public QObject {
  Q_OBJECT
  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;

  // The turnpoint list's entries of these codes, as the pilot's selection.
  void setTask(const QStringList& codes) {
    QStringList entries;
    for (const QString& code : codes) {
      for (const QString& entry : form->CnListBox1->items()) {
        if (entry.startsWith(code + ","))
          entries << entry;
      }
    }
    QCOMPARE(entries.size(), codes.size());
    form->CnListBox2->setItems(entries);
    form->redrawListBox2();
    form->RecalcList(1);
  }
  QList<TaskSheet*> sheets() const { return form->findChildren<TaskSheet*>(); }
  TaskSheet* openSheet() {
    const auto before = sheets().size();
    form->CnButton10->click();
    return sheets().size() == before + 1 ? sheets().last() : nullptr;
  }
  // The five-point task of the sample file: Hahnweide, Aalen-Heidenheim, Ulm Münster.
  TaskSheet* openFivePointSheet() {
    fx->loadSample();
    setTask({"HAHNWE", "HAHNWE", "AALENH", "ULMMUE", "HAHNWE"});
    return openSheet();
  }

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
    fx->dialogs.clear();
  }
  void cleanup() { fx.reset(); }

  void refusesAnIncompleteTask_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("message");
    QTest::newRow("four entries") << QStringList{"HAHNWE", "HAHNWE", "AALENH", "HAHNWE"}
                                  << "No complete task defined !";
    QTest::newRow("NO POINT as turnpoint")
        << QStringList{"HAHNWE", "HAHNWE", "NO POINT", "HAHNWE", "HAHNWE"}
        << "The task point \"NO POINT,\" is not among the turnpoints of the CUP file !";
  }
  // The message of the map, and no sheet.
  void refusesAnIncompleteTask() {
    QFETCH(QStringList, codes);
    QFETCH(QString, message);
    fx->loadSample();
    QStringList entries;
    for (const QString& code : codes)
      entries << (code == "NO POINT" ? QString("NO POINT,") : code + ", x");
    form->CnListBox2->setItems(entries);
    QVERIFY(!openSheet());
    QCOMPARE(fx->dialogs.messages(), QStringList{message});
    QCOMPARE(fx->dialogs.shown().first().kind, MsgKind::Information);
  }

  // Legs from the start to the finish, their total as the main window's, the FAI line of a
  // closed triangle, every point with its CUP coordinates.
  void showsLegsTotalAndFai_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("fai");
    QTest::newRow("FAI triangle") << QStringList{"HAHNWE", "HAHNWE", "AALENH",
                                                 "ULMMUE", "HAHNWE", "HAHNWE"}
                                  << "FAI triangle: shortest leg 29.5 %";
    QTest::newRow("flat triangle")
        << QStringList{"HAHNWE", "HAHNWE", "KLIPPE", "ULMMUE", "HAHNWE", "HAHNWE"}
        << "not an FAI triangle: shortest leg 22.0 %";
    QTest::newRow("out and return")
        << QStringList{"HAHNWE", "HAHNWE", "AALENH", "HAHNWE", "HAHNWE"} << "";
    QTest::newRow("start and finish differ")
        << QStringList{"HAHNWE", "HAHNWE", "AALENH", "ULMMUE", "KLIPPE", "KLIPPE"} << "";
  }
  void showsLegsTotalAndFai() {
    QFETCH(QStringList, codes);
    QFETCH(QString, fai);
    fx->loadSample();
    setTask(codes);
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    auto* legs = sheet->findChild<QTableWidget*>("legsTable");
    QCOMPARE(legs->rowCount(), codes.size() - 3);
    QCOMPARE(legs->item(0, 0)->text(), QString("Hahnweide, Kirchheim"));
    // "Total Distance: 158.7km" and "Total: 158.7 km".
    const QString distance = form->Bat2->text().mid(16).chopped(2);
    QVERIFY(!distance.isEmpty());
    QCOMPARE(sheet->findChild<QLabel*>("totalLabel")->text(),
             QString("Total: %1 km").arg(distance));
    auto* faiLabel = sheet->findChild<QLabel*>("faiLabel");
    QCOMPARE(faiLabel->text(), fai);
    QCOMPARE(faiLabel->isVisible(), !fai.isEmpty());
    auto* points = sheet->findChild<QTableWidget*>("pointsTable");
    QCOMPARE(points->rowCount(), codes.size());
    QCOMPARE(points->item(0, 0)->text(), QString("Take-off"));
    QCOMPARE(points->item(0, 2)->text(), QString("4837.920N"));
    QCOMPARE(points->item(codes.size() - 1, 0)->text(), QString("Landing"));
  }

  // The drawn QR code reads back as the text it was made of, which the picture's accessible
  // description holds too: start to finish, no take-off.
  void qrCodeScansBack() {
    if (!have("zbarimg"))
      VANTARI_SKIP("zbarimg is not installed (scripts/test installs zbar-tools)");
    TaskSheet* sheet = openFivePointSheet();
    QVERIFY(sheet);
    auto* qr = sheet->findChild<QLabel*>("qrCode");
    const QString text = qr->accessibleDescription();
    QVERIFY(text.startsWith("XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":["));
    QCOMPARE(text, sheet->content().qrText);
    QVERIFY(qr->pixmap().width() >= 250);
    QTemporaryDir dir;
    const QString picture = dir.filePath("qr.png");
    QVERIFY(sheet->qrImage().save(picture));
    const auto read = scan(picture);
    QVERIFY(read);
    QCOMPARE(QString::fromUtf8(*read), text);
    const QJsonArray points = QJsonDocument::fromJson(read->mid(6)).object()["t"].toArray();
    QCOMPARE(points.size(), 3);
    QCOMPARE(points.at(0).toObject()["n"].toString(), QString("Hahnweide, Kirchheim"));
    QCOMPARE(points.at(1).toObject()["n"].toString(), QString::fromUtf8("Aalen-Heidenheim"));
  }

  // The three task files: each written where the pilot chose, the extension added when the
  // name has none, and readable by what reads them.
  void savesTheThreeFiles() {
    TaskSheet* sheet = openFivePointSheet();
    QVERIFY(sheet);
    const QString dir = fx->dataDir();
    QDir().mkpath(dir);
    fx->dialogs.answerFile(dir + "/task.xctsk");
    sheet->findChild<QPushButton*>("saveXctskButton")->click();
    fx->dialogs.answerFile(dir + "/task");
    sheet->findChild<QPushButton*>("saveTskButton")->click();
    fx->dialogs.answerFile(dir + "/task.cup");
    sheet->findChild<QPushButton*>("saveCupButton")->click();
    QCOMPARE(fx->dialogs.messages(), QStringList());
    QCOMPARE(fx->dialogs.shown().at(0).type, ScriptedDialogs::Type::SaveFile);
    QCOMPARE(fx->dialogs.shown().at(0).text, QString("XCTrack Task File | *.xctsk"));
    QVERIFY(fx->dialogs.shown().at(0).initialDir.startsWith(dir + "/task-"));
    QCOMPARE(sheet->findChild<QLabel*>("statusLabel")->text(), "Written: " + dir + "/task.cup");

    const QJsonObject xctsk = QJsonDocument::fromJson(test::readFile(dir + "/task.xctsk")).object();
    const QJsonArray turnpoints = xctsk["turnpoints"].toArray();
    QCOMPARE(turnpoints.size(), 4);
    QCOMPARE(turnpoints.at(0).toObject()["type"].toString(), QString("TAKEOFF"));
    QCOMPARE(turnpoints.at(3).toObject()["type"].toString(), QString("ESS"));
    QCOMPARE(turnpoints.at(0).toObject()["waypoint"].toObject()["altSmoothed"].toInt(), 350);
    QCOMPARE(turnpoints.at(3).toObject()["waypoint"].toObject()["name"].toString(),
             QString::fromUtf8("Ulm M\u00fcnster"));

    const QByteArray tsk = test::readFile(dir + "/task.tsk");
    QVERIFY(
        tsk.startsWith("<Task type=\"RT\">\n <Point type=\"Start\"><Waypoint "
                       "name=\"Hahnweide, Kirchheim\" altitude=\"350\">"));
    QCOMPARE(tsk.count("<Point "), 3);

    // The CUP file opens in the program as a turnpoint file with this one saved task.
    const std::optional<TextFile> cup = readTextFile(dir + "/task.cup");
    QVERIFY(cup);
    QCOMPARE(cup->encoding, TextEncoding::Utf8Bom);
    const QStringList shown = taskDisplayLines(cup->lines, findCupMarker(cup->lines));
    // The task line, then the zones of start, turnpoint and finish.
    QCOMPARE(
        cup->lines.mid(cup->lines.size() - 3),
        (QStringList{"ObsZone=0,Style=2,R1=500m,A1=180,Line=1", "ObsZone=1,Style=1,R1=500m,A1=180",
                     "ObsZone=2,Style=3,R1=1000m,A1=180"}));
    QCOMPARE(shown.size(), 1 + 3);
    QStringList codes;
    for (const QString& entry :
         selectionFromSavedTask(shown.first(), normaliseCupLines(cup->lines)))
      codes << entry.section(',', 0, 0);
    QCOMPARE(codes, (QStringList{"HAHNWE", "HAHNWE", "AALENH", "ULMMUE", "HAHNWE"}));
    QVERIFY(cup->lines.at(3).startsWith(QString::fromUtf8("\"Ulm M\u00fcnster\"")));
  }

  // The CUP file in use is never written over, whatever name the pilot gives it: the message
  // names it and offers another name; "No" writes nothing, the file keeps every byte.
  void neverWritesOverTheCupFileInUse_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");  // relative to the home folder
    const char* buttons[] = {"saveXctskButton", "saveTskButton", "saveCupButton", "pdfButton"};
    for (const char* button : buttons) {
      QTest::addRow("%s, same path", button) << button << "Data/turnpoints.cup";
      QTest::addRow("%s, symbolic link", button) << button << "link.cup";
      QTest::addRow("%s, another spelling", button) << button << "Data/../Data/.//turnpoints.cup";
      QTest::addRow("%s, linked folder", button) << button << "linked/turnpoints.cup";
    }
    QTest::newRow("extension added") << "saveCupButton"
                                     << "Data/turnpoints";
  }
  void neverWritesOverTheCupFileInUse() {
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    const QString home = fx->home();
    const QString cup = fx->dataDir() + "/turnpoints.cup";
    const QByteArray original = test::readFile(test::samplePath("SouthGermany.cup"));
    test::writeFile(cup, original);
    QVERIFY(QFile::link(cup, home + "/link.cup"));
    QVERIFY(QFile::link(fx->dataDir(), home + "/linked"));
    fx->dialogs.answerFile(cup);
    form->CnButton1->click();
    QCOMPARE(form->CnListBox1->count() > 0, true);
    fx->dialogs.clear();
    setTask({"HAHNWE", "HAHNWE", "AALENH", "ULMMUE", "HAHNWE"});
    TaskSheet* sheet = openSheet();
    QVERIFY(sheet);

    fx->dialogs.answerFile(home + "/" + chosen);
    fx->dialogs.answerButton(MsgButton::No);
    sheet->findChild<QPushButton*>(button)->click();
    QCOMPARE(
        fx->dialogs.messages(),
        QStringList{cup + "\r\nis the CUP file in use. Nothing was written: the task file would "
                          "replace its turnpoints and saved tasks.\r\n\r\nChoose another name?"});
    QCOMPARE(fx->dialogs.shown().last().kind, MsgKind::Warning);
    QCOMPARE(test::readFile(cup), original);
    QCOMPARE(sheet->findChild<QLabel*>("statusLabel")->text(), QString());

    // "Yes" opens the save dialog again; another name is written, the CUP file still untouched.
    fx->dialogs.clear();
    fx->dialogs.answerFile(home + "/" + chosen);
    fx->dialogs.answerButton(MsgButton::Yes);
    fx->dialogs.answerFile(home + "/other.file");
    sheet->findChild<QPushButton*>(button)->click();
    QCOMPARE(fx->dialogs.messages().size(), 1);
    QCOMPARE(fx->dialogs.shown().last().type, ScriptedDialogs::Type::SaveFile);
    QCOMPARE(test::readFile(cup), original);
    QVERIFY(!test::readFile(home + "/other.file").isEmpty());
    QCOMPARE(sheet->findChild<QLabel*>("statusLabel")->text(), "Written: " + home + "/other.file");
    QCOMPARE(fx->dialogs.pendingAnswers(), 0);
  }

  // Printed, the sheet keeps the PDF's 15 mm margins on the printer's paper, even where the
  // printer's own layout came with narrow ones: nothing is painted nearer the edge.
  void printedPageKeepsTheMargins() {
    TaskSheet* sheet = openFivePointSheet();
    QVERIFY(sheet);
    const QString pdf = fx->home() + "/printed.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A printer driver's own margins, 3.5 mm.
    printer.setPageMargins(QMarginsF(3.5, 3.5, 3.5, 3.5), QPageLayout::Millimeter);
    QCOMPARE(printSheetPage(printer, sheet->content(), "2026-12-13"), PrintOutcome::Printed);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    QCOMPARE(margins, QMarginsF(15, 15, 15, 15));
    // Wider ones, as chosen in the print dialog, stay.
    QPrinter wide(QPrinter::HighResolution);
    wide.setPageMargins(QMarginsF(20, 15, 15, 25), QPageLayout::Millimeter);
    setSheetMargins(wide);
    QCOMPARE(wide.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(20, 15, 15, 25));
    QVERIFY(test::readFile(pdf).startsWith("%PDF"));
    if (!have("pdftoppm"))
      VANTARI_SKIP("pdftoppm is not installed (scripts/test installs it)");
    QProcess render;
    render.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, fx->home() + "/printed"});
    QVERIFY(render.waitForFinished(120000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page(fx->home() + "/printed.png");
    QVERIFY(!page.isNull());
    // The box of everything painted, in millimetres from the paper's edges.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) < 200) {
          left = qMin(left, x);
          right = qMax(right, x);
          top = qMin(top, y);
          bottom = qMax(bottom, y);
        }
      }
    }
    QVERIFY(right >= 0);
    const double mm = 25.4 / 72;
    QVERIFY2(left * mm >= 14.5, qPrintable(QString::number(left * mm)));
    QVERIFY2(top * mm >= 14.5, qPrintable(QString::number(top * mm)));
    QVERIFY2((page.width() - 1 - right) * mm >= 14.5, qPrintable(QString::number(right * mm)));
    QVERIFY2((page.height() - 1 - bottom) * mm >= 14.5, qPrintable(QString::number(bottom * mm)));
  }

  // The save dialogs get the file's extension as their default suffix: the dialog adds it to a
  // name typed without one before it asks whether to replace a file of that name, so the sheet
  // writes where the dialog asked about.
  void saveDialogsGetTheDefaultSuffix_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xctsk") << "saveXctskButton"
                           << "xctsk";
    QTest::newRow("tsk") << "saveTskButton"
                         << "tsk";
    QTest::newRow("cup") << "saveCupButton"
                         << "cup";
    QTest::newRow("pdf") << "pdfButton"
                         << "pdf";
  }
  void saveDialogsGetTheDefaultSuffix() {
    QFETCH(QString, button);
    QFETCH(QString, suffix);
    TaskSheet* sheet = openFivePointSheet();
    QVERIFY(sheet);
    const QString dir = fx->dataDir();
    const QString existing = dir + "/task." + suffix;
    test::writeFile(existing, "old");
    fx->dialogs.answerFile(dir + "/task");
    sheet->findChild<QPushButton*>(button)->click();
    QCOMPARE(fx->dialogs.shown().size(), 1);
    QCOMPARE(fx->dialogs.shown().first().suffix, suffix);
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{"task." + suffix});
    QVERIFY(test::readFile(existing) != "old");
    QCOMPARE(sheet->findChild<QLabel*>("statusLabel")->text(), "Written: " + existing);
  }

  void cancelledSaveWritesNothing() {
    TaskSheet* sheet = openFivePointSheet();
    QVERIFY(sheet);
    sheet->findChild<QPushButton*>("saveTskButton")->click();
    QCOMPARE(QDir(fx->dataDir()).entryList(QDir::Files), QStringList());
    QCOMPARE(sheet->findChild<QLabel*>("statusLabel")->text(), QString());
  }

  void failedWriteIsReported() {
    TaskSheet* sheet = openFivePointSheet();
    QVERIFY(sheet);
    fx->dialogs.answerFile(fx->home() + "/no such folder/task.tsk");
    sheet->findChild<QPushButton*>("saveTskButton")->click();
    QCOMPARE(fx->dialogs.messages().size(), 1);
    QVERIFY(fx->dialogs.messages().first().startsWith("The file could not be written:"));
    QCOMPARE(sheet->findChild<QLabel*>("statusLabel")->text(), QString());
  }

  // The page as a PDF: one page, rendered by pdftoppm, its QR code scans back.
  void pdfPageRendersAndScans() {
    TaskSheet* sheet = openFivePointSheet();
    QVERIFY(sheet);
    const QString pdf = fx->home() + "/sheet.pdf";
    fx->dialogs.answerFile(pdf);
    sheet->findChild<QPushButton*>("pdfButton")->click();
    QVERIFY(test::readFile(pdf).startsWith("%PDF"));
    if (!have("pdftoppm") || !have("zbarimg"))
      VANTARI_SKIP("pdftoppm or zbarimg is not installed (scripts/test installs them)");
    QProcess render;
    render.start("pdftoppm", {"-r", "100", "-png", pdf, fx->home() + "/page"});
    QVERIFY(render.waitForFinished(120000));
    QCOMPARE(render.exitCode(), 0);
    QVERIFY(QFile::exists(fx->home() + "/page-1.png"));
    QVERIFY(!QFile::exists(fx->home() + "/page-2.png"));
    const auto read = scan(fx->home() + "/page-1.png");
    QVERIFY(read);
    QCOMPARE(QString::fromUtf8(*read), sheet->content().qrText);
    if (qEnvironmentVariableIsSet("VANTARI_KEEP_SHEET"))
      QFile::copy(fx->home() + "/page-1.png", qEnvironmentVariable("VANTARI_KEEP_SHEET"));
  }

  // Ctrl+T opens a sheet as the button does; F1 asks for its help topic; Escape closes it and it
  // goes. The help viewer is the fake desktop's: the test needs no compiled help file, which a
  // build of this test alone does not make.
  void keyboard() {
    fx->shell.helpFile = fx->home() + "/Vantari.chm";  // any file that exists
    test::writeFile(fx->shell.helpFile, "ITSF");
    fx->loadSample();
    setTask({"HAHNWE", "HAHNWE", "AALENH", "ULMMUE", "HAHNWE"});
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(sheets().size(), 1);
    TaskSheet* sheet = sheets().first();
    sheet->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), sheet, 30000);
    // Every control the Tab key reaches has a name for the screen reader.
    QSet<QWidget*> reached;
    for (int i = 0; i < 20; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      QVERIFY2(!focus->accessibleName().isEmpty(), qPrintable(focus->objectName()));
      reached.insert(focus);
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (const char* name :
         {"legsTable", "pointsTable", "qrCode", "saveXctskButton", "saveTskButton", "saveCupButton",
          "pdfButton", "printButton", "helpButton", "closeButton"})
      QVERIFY2(reached.contains(sheet->findChild<QWidget*>(name)), name);
    QTest::keyClick(sheet, Qt::Key_F1);
    QCOMPARE(fx->dialogs.messages(), QStringList());
    QCOMPARE(fx->shell.helpCalls.size(), 1);
    QCOMPARE(fx->shell.helpCalls.first().topic, 1010);
    QPointer<TaskSheet> watched(sheet);
    QTest::keyClick(sheet, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return watched.isNull(); }, 30000));
  }
};

QTEST_MAIN(TaskSheetTest)
#include "tasksheet_test.moc"
