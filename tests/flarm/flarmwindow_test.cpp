// "Copy to Drive", "Check" and the check window, driven on the real windows. The card tests run
// on tmpfs cards mounted below /media in a mount namespace of the test's own.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "flarm/flarmconfig.h"
#include "flarm/targetdrive.h"
#include "flarm/tform5.h"
#include "platform/folderlisting.h"
#include "platform/shellplatform.h"
#include "support/fakedrives.h"
#include "support/mainwindowfixture.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::fixturePath;
using vantari::test::MainWindowFixture;
using vantari::test::readFile;
using vantari::test::writeFile;

namespace {

const QString kCard = QStringLiteral("/media/FLARMCARD");

const QStringList kFivePoints{"HAHNWE, Hahnweide  Kirchheim TAKE OFF", "KLIPPE, Klippeneck START",
                              "TECK, Teck", "HAHNWE, Hahnweide  Kirchheim FINISH",
                              "HAHNWE, Hahnweide  Kirchheim LANDING"};

QStringList fixtureCupLines() {
  std::optional<TextFile> file = readTextFile(fixturePath("flarmtask.cup"));
  if (!file)
    qFatal("flarmtask.cup missing");
  return normaliseCupLines(file->lines);
}

// Records what the help routine asks of the desktop.
class RecordingShell : public ShellPlatform {
 public:
  QSize screenPixels() override { return {1920, 1080}; }
  std::optional<quint32> colorScheme() override { return std::nullopt; }
  bool showHelp(const QString& file, int topic, const QWidget*, QString*) override {
    shown << qMakePair(file, topic);
    return true;
  }
  QList<QPair<QString, int>> shown;
};

// Notes the override cursor each time the watched window is shown.
class ShowWatcher : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      const QCursor* c = QApplication::overrideCursor();
      cursors << (c ? int(c->shape()) : -1);
    }
    return false;
  }
  QList<int> cursors;
};

}  // namespace

class FlarmWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  TForm5* form5 = nullptr;

  void createWindows() {
    fx = std::make_unique<MainWindowFixture>();
    fx->useSystemDrives();
    form = &fx->create();
    form5 = fx->form5.get();
    fx->dialogs.clear();
    fx->state.CupLines = fixtureCupLines();
  }

  // Selects the drive list entry whose root folder is `root`; false when none is listed.
  bool selectDrive(const QString& root) {
    for (int i = 0; i < form->DriveComboBox1->count(); ++i) {
      const QString text = form->DriveComboBox1->itemText(i);
      if (!text.isEmpty() && targetDriveRoot(fx->driveSystem(), text.at(0)) == root) {
        form->DriveComboBox1->setCurrentIndex(i);
        return true;
      }
    }
    return false;
  }

  // A fresh card mounted, the windows created after it (so the drive list shows it) and the
  // card selected.
  bool insertCardAndStart() {
    QString error;
    if (!test::mountCard(kCard, &error)) {
      qWarning("%s", qPrintable(error));
      return false;
    }
    createWindows();
    if (!selectDrive(kCard)) {
      QStringList listed;
      for (int i = 0; i < form->DriveComboBox1->count(); ++i)
        listed << form->DriveComboBox1->itemText(i);
      qWarning("the card is not in the drive list: %s", qPrintable(listed.join(" | ")));
      return false;
    }
    return true;
  }

  QByteArray cardFile() { return readFile(kCard + "/FLARMCFG.TXT"); }

  // Lets the check window's posted close run.
  void settle() { QCoreApplication::processEvents(); }

 private Q_SLOTS:
  void cleanup() {
    fx.reset();
    if (test::privateMounts() && QFileInfo(kCard).exists())
      test::unmountCard(kCard);
  }

  // --- the check window itself ---

  void checkWindowLayout() {
    ScriptedDialogs dialogs;
    AppServices services;
    services.dialogs = &dialogs;
    TForm5 w(services);
    QCOMPARE(w.windowTitle(), QString("FlarmData"));
    QCOMPARE(w.size(), QSize(626, 401));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.Bat1->text(), QString("Data on FLARMCFG.TXT :"));
    QVERIFY(w.Bat1->font().bold());
    QCOMPARE(w.Bat1->font().pixelSize(), 19);
    QCOMPARE(w.img2->size(), QSize(35, 35));
    QVERIFY(!w.img2->pixmap().isNull());
    QCOMPARE(w.BoxList1->size(), QSize(537, 308));
    QVERIFY(!w.BoxList1->Numbers());
    QCOMPARE(w.BoxList1->Spacing(), 0);
    QCOMPARE(w.BoxList1->Margin(), 0);
    QCOMPARE(w.BoxList1->CurentItem(), 0);
    QCOMPARE(w.BoxList1->Selection(), QColor(Qt::blue));
    QCOMPARE(w.BoxList1->Background(), QColor(Qt::white));
    QCOMPARE(w.BoxList1->Color(), w.BoxList1->palette().color(QPalette::Dark));
    QCOMPARE(w.BoxList1->font().family(), QString("Courier New"));
    QCOMPARE(w.BoxList1->font().pixelSize(), 16);
    QVERIFY(w.BoxList1->font().bold());
    QVERIFY(!w.CnSpeedButton1->isEnabled());
    QVERIFY(!w.CnSpeedButton2->isEnabled());
    // The up arrow sits at the top of the narrow panel right of the list, the down arrow below.
    QVERIFY(w.CnSpeedButton1->mapTo(&w, QPoint(0, 0)).x() > w.BoxList1->geometry().right());
    QVERIFY(w.CnSpeedButton1->y() < w.CnSpeedButton2->y());
    // Between them, the left and right arrows, disabled while every line fits.
    QVERIFY(w.CnSpeedButton1->y() < w.CnSpeedButton3->y());
    QVERIFY(w.CnSpeedButton3->y() < w.CnSpeedButton4->y());
    QVERIFY(w.CnSpeedButton4->y() < w.CnSpeedButton2->y());
    QVERIFY(!w.CnSpeedButton3->isEnabled());
    QVERIFY(!w.CnSpeedButton4->isEnabled());
    QCOMPARE(w.CnButton1->text(), QString("Help"));
    QCOMPARE(w.CnButton2->text(), QString("Close"));
    QCOMPARE(w.BoxList1->accessibleName(), QString("Data on FLARMCFG.TXT :"));
  }

  // The check window on its own: its card source names the drive and answers the medium test,
  // the drive system gives the drive's folder. No main window and no mount needed.
  void checkWindowReadsTheCardOfItsSource_data() {
    QTest::addColumn<bool>("medium");
    QTest::addColumn<QByteArray>("file");  // empty: no FLARMCFG.TXT on the card
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("file on the card")
        << true << QByteArray("$PFLAC,S,PILOT, No Pilot Name\r\n$PFLAC,S,NEWTASK,VANTARI\r\n")
        << QStringList{}
        << QStringList{"CHECK IT! $PFLAC,S,PILOT, No Pilot Name",
                       "          $PFLAC,S,NEWTASK,VANTARI"};
    QTest::newRow("no file") << true << QByteArray() << QStringList{"Flarmcfg.txt NOT found !"}
                             << QStringList{};
    QTest::newRow("no medium") << false << QByteArray("x\r\n")
                               << QStringList{"NO DATA MEDIUM FOUND !"} << QStringList{};
  }
  void checkWindowReadsTheCardOfItsSource() {
    QFETCH(bool, medium);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, shown);
    QTemporaryDir card;
    if (!file.isEmpty())
      writeFile(card.path() + "/flarmcfg.txt", file);
    test::FakeDrives drives;
    drives.volumes = {test::volume(DriveKind::Fixed, "/"),
                      test::volume(DriveKind::Removable, card.path(), "CARD")};
    ScriptedDialogs dialogs;
    AppServices services;
    services.dialogs = &dialogs;
    services.drives = &drives;
    TForm5 w(services);
    QList<QChar> asked;
    CardSource source;
    source.driveLetter = [] { return QChar('d'); };
    source.hasMedium = [&](QChar letter) {
      asked << letter;
      return medium;
    };
    w.setCardSource(source);
    w.show();
    QCOMPARE(asked, QList<QChar>{QChar('d')});
    QCOMPARE(dialogs.messages(), messages);
    QCOMPARE(w.BoxList1->Items(), shown);
    // After a message the window closes as soon as its showing is over.
    QTRY_COMPARE(w.isVisible(), messages.isEmpty());
  }

  // A line wider than the list scrolls sideways with the arrows beside it and the keys; the
  // reasons of a line with three wrap inside the window, below the list, and scroll when they
  // are longer than their place. VANTARI_SHOTS=folder keeps a picture of the window.
  void longLineScrollsAndReasonsWrap() {
    QTemporaryDir card;
    const QString pilot =
        QString::fromUtf8("J\u00fcrgen~ ") + QString(50, 'M');  // too long, not ASCII, unaccepted
    // The card's code page.
    writeFile(card.path() + "/FLARMCFG.TXT",
              "$PFLAC,S,PILOT," + pilot.toLatin1() + "\r\n$PFLAC,S,NEWTASK,VANTARI\r\n");
    test::FakeDrives drives;
    drives.volumes = {test::volume(DriveKind::Fixed, "/"),
                      test::volume(DriveKind::Removable, card.path(), "CARD")};
    ScriptedDialogs dialogs;
    AppServices services;
    services.dialogs = &dialogs;
    services.drives = &drives;
    TForm5 w(services);
    CardSource source;
    source.driveLetter = [] { return QChar('d'); };
    source.hasMedium = [](QChar) { return true; };
    w.setCardSource(source);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(dialogs.messages(), QStringList());
    TBoxList* list = w.BoxList1;
    QCOMPARE(list->Description(1).count('\n'), 2);  // three reasons

    // Sideways: the right arrow, until the line's end is in view; the left arrow and the key back.
    QVERIFY(!w.CnSpeedButton3->isEnabled());
    QVERIFY(w.CnSpeedButton4->isEnabled());
    QCOMPARE(w.CnSpeedButton4->accessibleName(), QString("Scroll right"));
    QVERIFY(list->WidestLine() > list->width());
    for (int i = 0; i < 100 && w.CnSpeedButton4->isEnabled(); ++i)
      w.CnSpeedButton4->click();
    QVERIFY(!w.CnSpeedButton4->isEnabled());
    QVERIFY(w.CnSpeedButton3->isEnabled());
    QCOMPARE(list->HorizontalShift() + list->width(), list->WidestLine());
    if (qEnvironmentVariableIsSet("VANTARI_SHOTS"))
      w.grab().save(qEnvironmentVariable("VANTARI_SHOTS") + "/checkwindow-scrolled.png");
    w.CnSpeedButton3->click();
    QVERIFY(w.CnSpeedButton4->isEnabled());
    list->setFocus();
    for (int i = 0; i < 100 && list->Left(); ++i)
      QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->HorizontalShift(), 0);
    QVERIFY(!w.CnSpeedButton3->isEnabled());

    // The reasons: wrapped to the width of their place, inside the window, all of them reachable.
    QCOMPARE(w.Bat2->text(), "Line 1: " + list->Description(1).replace("\n", "; "));
    QVERIFY(w.Bat2->wordWrap());
    const QRect area(w.reasonArea->mapTo(&w, QPoint(0, 0)), w.reasonArea->size());
    QVERIFY(w.rect().contains(area));
    QVERIFY(!area.intersects(list->geometry()));
    const int width = w.reasonArea->viewport()->width();
    QVERIFY(w.Bat2->width() <= width);
    const int needed = w.Bat2->heightForWidth(w.Bat2->width());
    QVERIFY(needed > w.Bat2->fontMetrics().height() * 2);  // wrapped onto three lines or more
    QScrollBar* bar = w.reasonArea->verticalScrollBar();
    if (needed > w.reasonArea->viewport()->height()) {
      QVERIFY(bar->maximum() > 0);
      QCOMPARE(w.reasonArea->focusPolicy(), Qt::StrongFocus);
      QCOMPARE(bar->maximum() + w.reasonArea->viewport()->height(), w.Bat2->height());
    } else {
      QCOMPARE(w.Bat2->height() <= w.reasonArea->viewport()->height(), true);
    }
    if (qEnvironmentVariableIsSet("VANTARI_SHOTS"))
      w.grab().save(qEnvironmentVariable("VANTARI_SHOTS") + "/checkwindow.png");

    // Reasons longer than their place: the area scrolls, and Tab and the keys reach it.
    list->Descriptions()[0] = QStringList(8, list->Description(1)).join('\n');
    list->ScrollRight();  // a paint, after which the reason follows
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(w.reasonArea->focusPolicy(), Qt::StrongFocus);
    w.reasonArea->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.reasonArea, Qt::Key_Down);
    QVERIFY(bar->value() > 0);
    if (qEnvironmentVariableIsSet("VANTARI_SHOTS"))
      w.grab().save(qEnvironmentVariable("VANTARI_SHOTS") + "/checkwindow-longreasons.png");
  }

  void helpShowsTopic1007() {
    QTemporaryDir dir;
    writeFile(dir.path() + "/Vantari.chm", "ITSF");
    ScriptedDialogs dialogs;
    RecordingShell shell;
    AppServices services;
    services.dialogs = &dialogs;
    services.programDir = dir.path() + "/";
    services.shell = &shell;
    TForm5 w(services);
    w.CnButton1->click();
    QCOMPARE(shell.shown.size(), 1);
    QCOMPARE(shell.shown[0].second, 1007);
    QCOMPARE(dialogs.shown().size(), 0);
  }

  // The main window runs modally for the whole program; the check window beside it must still
  // take clicks.
  void checkWindowWorksBesideTheModalMainWindow() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    writeFile(kCard + "/FLARMCFG.TXT", "line\r\n");
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->CnButton7->click();
    QVERIFY(QTest::qWaitForWindowExposed(form5));
    const QPoint close = form5->CnButton2->mapTo(form5, form5->CnButton2->rect().center());
    QTest::mouseClick(form5->windowHandle(), Qt::LeftButton, {}, close);
    QTRY_VERIFY(!form5->isVisible());
  }

  // --- checks before anything is written ---

  void incompleteTaskWritesNothing_data() {
    QTest::addColumn<int>("entries");
    QTest::newRow("empty") << 0;
    QTest::newRow("four points") << 4;
  }
  void incompleteTaskWritesNothing() {
    QFETCH(int, entries);
    createWindows();
    form->CnListBox2->setItems(kFivePoints.mid(0, entries));
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"No complete task defined !\r\nData NOT written on drive!"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Information);
    QCOMPARE(fx->dialogs.shown()[0].buttons, MsgButtons(MsgButton::Ok));
    QVERIFY(!form5->isVisible());
  }

  void noDriveSelected() {
    createWindows();
    form->DriveComboBox1->setCurrentIndex(-1);
    form->CnListBox2->setItems(kFivePoints);
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"Not a valid drive ID"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Error);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    fx->dialogs.clear();
    form5->BoxList1->Items() = QStringList{"kept"};
    form->CnButton7->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"Flarmcfg.txt NOT found !"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Confirmation);
    settle();
    QVERIFY(!form5->isVisible());
    QCOMPARE(form5->BoxList1->Items(), QStringList{"kept"});  // emptied only after a read
  }

  // --- on a card ---

  void writesTheUntouchedFormAndShowsIt() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    form->CnListBox2->setItems(kFivePoints);
    ShowWatcher watcher;
    form5->installEventFilter(&watcher);
    form->CnButton6->click();

    QCOMPARE(fx->dialogs.messages(), QStringList{"DATA WRITTEN ON MEDIUM"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Confirmation);
    QCOMPARE(fx->dialogs.shown()[0].buttons, MsgButtons(MsgButton::Ok));
    QCOMPARE(cardFile(), readFile(fixturePath("untouched.txt")));
    QCOMPARE(QDir(kCard).entryList(QDir::Files | QDir::Hidden), QStringList{"FLARMCFG.TXT"});

    // The check window opened by itself, under the wait cursor, which is gone afterwards.
    settle();
    QVERIFY(form5->isVisible());
    QCOMPARE(watcher.cursors, QList<int>{int(Qt::WaitCursor)});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    const QStringList shown = form5->BoxList1->Items();
    QCOMPARE(shown.size(), 12);
    QCOMPARE(
        shown.filter(QRegularExpression("^CHECK IT! ")),
        QStringList({"CHECK IT! $PFLAC,S,PILOT, No Pilot Name",
                     "CHECK IT! $PFLAC,S,GLIDERID, No Callsign", "CHECK IT! $PFLAC,S,GLIDERTYPE,",
                     "CHECK IT! $PFLAC,S,COMPID, No Competition ID"}));
    QCOMPARE(shown[1], QString("          $PFLAC,S,COPIL,"));
    // The placeholder lines say why beside the list; the others say nothing.
    QCOMPARE(form5->BoxList1->Description(1), QString("Pilot Name: not filled in"));
    QCOMPARE(form5->BoxList1->Description(2), QString());
    QCOMPARE(form5->Bat2->text(), QString("Line 1: Pilot Name: not filled in (4 lines marked)"));
    QCOMPARE(form5->BoxList1->CurentItem(), 0);
    QVERIFY(!form5->BoxList1->Up());
    // Twelve lines fit: both arrows stay off.
    QVERIFY(!form5->CnSpeedButton1->isEnabled());
    QVERIFY(!form5->CnSpeedButton2->isEnabled());
  }

  void secondWriteReplacesTheFirstAndOpenWindowIsNotReread() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    form->ComboBox1->setEditText(QString::fromUtf8("Jürgen Müller "));
    form->ComboBox7->setEditText("Anna Schmid");
    form->ComboBox4->setEditText("D-1234");
    form->ComboBox2->setEditText("LS8");
    form->ComboBox5->setEditText("XY");
    form->ComboBox3->setEditText("STANDARD");
    form->CnListBox2->setItems(
        QStringList{"HAHNWE, Hahnweide  Kirchheim TAKE OFF", "TECK, Teck START"} +
        kFivePoints.mid(2));
    form->CnButton6->click();
    settle();
    const QStringList firstShown = form5->BoxList1->Items();
    QVERIFY(form5->isVisible());

    form->CnListBox2->setItems(kFivePoints);
    fx->dialogs.clear();
    form->CnButton6->click();
    settle();
    QCOMPARE(fx->dialogs.messages(), QStringList{"DATA WRITTEN ON MEDIUM"});
    QCOMPARE(cardFile(), readFile(fixturePath("fivepoint.txt")));
    QCOMPARE(QDir(kCard).entryList(QDir::Files | QDir::Hidden), QStringList{"FLARMCFG.TXT"});
    // The open window keeps what it read when it became visible; "Check" only raises it.
    QCOMPARE(form5->BoxList1->Items(), firstShown);
    form->CnButton7->click();
    QCOMPARE(form5->BoxList1->Items(), firstShown);
    // Closed and opened again, it reads the file anew.
    form5->CnButton2->click();
    QVERIFY(!form5->isVisible());
    form->CnButton7->click();
    QCOMPARE(form5->BoxList1->Items(),
             flarmCheckLines(*readFlarmConfig(kCard, fileNamesIn(kCard))));
  }

  void readOnlyCardKeepsTheOldFile() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    writeFile(kCard + "/FLARMCFG.TXT", "$PFLAC,S,PILOT,Old\r\n");
    QString error;
    QVERIFY2(test::remountReadOnly(kCard, &error), qPrintable(error));
    form->CnListBox2->setItems(kFivePoints);
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"NO DATA WRITTEN, CHECK MEDIUM !"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    QCOMPARE(cardFile(), QByteArray("$PFLAC,S,PILOT,Old\r\n"));
    QCOMPARE(QDir(kCard).entryList(QDir::Files | QDir::Hidden), QStringList{"FLARMCFG.TXT"});
    QVERIFY(!form5->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // A card that fills up in the middle of the write keeps its old file whole.
  void fullCardKeepsTheOldFile() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    writeFile(kCard + "/FLARMCFG.TXT", "$PFLAC,S,PILOT,Old\r\n");
    QFile filler(kCard + "/filler.bin");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    QCOMPARE(QStorageInfo(kCard).bytesAvailable(), 0);
    form->CnListBox2->setItems(kFivePoints);
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"NO DATA WRITTEN, CHECK MEDIUM !"});
    QCOMPARE(cardFile(), QByteArray("$PFLAC,S,PILOT,Old\r\n"));
    QCOMPARE(QDir(kCard).entryList(QDir::Files | QDir::Hidden),
             QStringList({"filler.bin", "FLARMCFG.TXT"}));
  }

  void unknownCodeWritesNothing() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    writeFile(kCard + "/FLARMCFG.TXT", "old\r\n");
    form->CnListBox2->setItems(QStringList{kFivePoints[0], "XYZ, Nowhere START"} +
                               kFivePoints.mid(2));
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"Turnpoint XYZ NOT found in CUP file !\r\nData NOT written on drive!"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    QCOMPARE(cardFile(), QByteArray("old\r\n"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // One point with a coordinate the device cannot read: nothing is written, the message names
  // the entry and the field, and the card keeps its file.
  void invalidCoordinateWritesNothing_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("99 degrees") << "\"Far\",BAD,DE,9946.000N,00925.910E,310.0m"
                                << "Turnpoint BAD, Bad point: invalid latitude \"9946.000N\" !"
                                   "\r\nData NOT written on drive!";
    QTest::newRow("no country column")
        << "\"NoCty\",BAD,5000.000N,01020.000E,5000m"
        << "Turnpoint BAD, Bad point: invalid latitude \"01020.000E\" !\r\n"
           "Turnpoint BAD, Bad point: invalid longitude \"5000m\" !\r\nData NOT written on drive!";
    QTest::newRow("word for a latitude")
        << "\"Word\",BAD,DE,north,00925.910E,310.0m"
        << "Turnpoint BAD, Bad point: invalid latitude \"north\" !\r\nData NOT written on drive!";
    QTest::newRow("60 minutes of longitude")
        << "\"Sixty\",BAD,DE,4837.920N,00960.000E,310.0m"
        << "Turnpoint BAD, Bad point: invalid longitude \"00960.000E\" !"
           "\r\nData NOT written on drive!";
  }
  void invalidCoordinateWritesNothing() {
    QFETCH(QString, line);
    QFETCH(QString, message);
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    writeFile(kCard + "/FLARMCFG.TXT", "old\r\n");
    fx->state.CupLines.append(line);
    QStringList task = kFivePoints;
    task.insert(3, "BAD, Bad point");
    form->CnListBox2->setItems(task);
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{message});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    QCOMPARE(cardFile(), QByteArray("old\r\n"));
    QCOMPARE(QDir(kCard).entryList(QDir::Files | QDir::Hidden), QStringList{"FLARMCFG.TXT"});
    settle();
    QVERIFY(!form5->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // A value the device would misread: nothing is written, the message names the field by its
  // caption (or the task entry) and the character, and the card keeps its file byte for byte.
  void misreadCharacterWritesNothing_data() {
    QTest::addColumn<QString>("field");  // object name of the field, or empty
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");  // a turnpoint added to the task, or empty
    QTest::addColumn<QString>("message");
    QTest::newRow("comma in the pilot name")
        << "ComboBox1" << QString::fromUtf8("Müller, Hans") << QString()
        << "Pilot Name: holds a comma \",\", which the device would misread !\r\n"
           "Data NOT written on drive!";
    QTest::newRow("star in the competition ID")
        << "ComboBox5"
        << "X*" << QString()
        << "Competition ID: holds \"*\", which the device would misread !\r\n"
           "Data NOT written on drive!";
    QTest::newRow("line break in the glider class")
        << "ComboBox3"
        << "CLUB\nOPEN" << QString()
        << "Glider Class: holds a line break, which the device would misread !\r\n"
           "Data NOT written on drive!";
    QTest::newRow("dollar in a turnpoint code")
        << QString() << QString() << "TE$T, Dollar"
        << "Turnpoint TE$T, Dollar: holds \"$\", which the device would misread !\r\n"
           "Data NOT written on drive!";
  }
  void misreadCharacterWritesNothing() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    const QByteArray old = "$PFLAC,S,PILOT,Old\r\n$PFLAC,S,NEWTASK,OLD\r\n\xe4";
    writeFile(kCard + "/FLARMCFG.TXT", old);
    fx->state.CupLines.append("\"Dollar\",TE$T,DE,4837.920N,00925.910E,310.0m");
    if (!field.isEmpty())
      form->findChild<QComboBox*>(field)->setEditText(text);
    QStringList task = kFivePoints;
    if (!entry.isEmpty())
      task.insert(3, entry);
    form->CnListBox2->setItems(task);
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{message});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    QCOMPARE(cardFile(), old);
    QCOMPARE(QDir(kCard).entryList(QDir::Files | QDir::Hidden), QStringList{"FLARMCFG.TXT"});
    settle();
    QVERIFY(!form5->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // Three bad fields, a bad turnpoint and a bad coordinate: one message names them all, fields
  // first in the window's order, then the task's points; nothing is written.
  void everyRefusalInOneMessage() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    const QByteArray old = "$PFLAC,S,PILOT,Old\r\n";
    writeFile(kCard + "/FLARMCFG.TXT", old);
    fx->state.CupLines.append("\"Dollar\",TE$T,DE,4837.920N,00925.910E,310.0m");
    fx->state.CupLines.append("\"Far\",BAD,DE,9946.000N,00960.000E,310.0m");
    form->ComboBox1->setEditText(QString::fromUtf8("M\u00fcller, Hans"));
    form->ComboBox5->setEditText("X*");
    form->ComboBox3->setEditText("CLUB\nOPEN");
    QStringList task = kFivePoints;
    task.insert(3, "TE$T, Dollar");
    task.insert(3, "BAD, Bad point");
    form->CnListBox2->setItems(task);
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(),
             QStringList{"Pilot Name: holds a comma \",\", which the device would misread !\r\n"
                         "Competition ID: holds \"*\", which the device would misread !\r\n"
                         "Glider Class: holds a line break, which the device would misread !\r\n"
                         "Turnpoint TE$T, Dollar: holds \"$\", which the device would misread !\r\n"
                         "Turnpoint BAD, Bad point: invalid latitude \"9946.000N\" !\r\n"
                         "Turnpoint BAD, Bad point: invalid longitude \"00960.000E\" !\r\n"
                         "Data NOT written on drive!"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    QCOMPARE(cardFile(), old);
    settle();
    QVERIFY(!form5->isVisible());
  }

  // What the device may reject is written, and the check window says why: beside the list, as
  // the line's tooltip and to assistive technology; the keys move from line to line.
  void longCallsignAndElevenTurnpointsAreFlagged() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    form->ComboBox1->setEditText("Hans Meier");
    form->ComboBox4->setEditText("D-ABCDEFGHIJKLMNOPQR");
    form->ComboBox2->setEditText("LS8");
    form->ComboBox5->setEditText("XY");
    form->ComboBox3->setEditText("STANDARD");
    QStringList task = kFivePoints.mid(0, 2);
    for (int i = 0; i < 11; ++i)
      task << (i % 2 ? "KLIPPE, Klippeneck" : "TECK, Teck");
    task << kFivePoints.mid(3);
    form->CnListBox2->setItems(task);
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"DATA WRITTEN ON MEDIUM"});
    QVERIFY(cardFile().contains("\r\n$PFLAC,S,GLIDERID,D-ABCDEFGHIJKLMNOPQR\r\n"));
    settle();
    QVERIFY(form5->isVisible());

    TBoxList* list = form5->BoxList1;
    const QString callsign = "Callsign: 20 characters, the device takes 16";
    // 15 waypoint lines: 7 + 9 × 15 bytes, and the descriptions: VANTARI, HAHNWE three times,
    // KLIPPE six times, TECK six times.
    const QString task13 =
        "Task: 13 waypoints between take-off and landing, the device takes 10\n"
        "Task: declaration of 227 bytes, the device takes 192";
    QCOMPARE(list->Items().size(), 22);
    QCOMPARE(list->Items()[2], QString("MAY FAIL! $PFLAC,S,GLIDERID,D-ABCDEFGHIJKLMNOPQR"));
    QCOMPARE(list->Items()[6], QString("MAY FAIL! $PFLAC,S,NEWTASK,VANTARI"));
    QCOMPARE(list->Items().filter(QRegularExpression("^(MAY FAIL|CHECK IT)! ")).size(), 2);
    QCOMPARE(list->Description(3), callsign);
    QCOMPARE(list->Description(7), task13);
    QCOMPARE(form5->Bat2->text(), "Line 3: " + callsign + " (2 lines marked)");

    // The line's tooltip.
    const QRect line3 = list->ItemRect(3);
    QHelpEvent help(QEvent::ToolTip, line3.center(), list->mapToGlobal(line3.center()));
    QApplication::sendEvent(list, &help);
    QTRY_COMPARE(QToolTip::text(), callsign);

    // To assistive technology: every line with its text, mark and reason.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    QVERIFY(accessible);
    QCOMPARE(accessible->childCount(), 22);
    QCOMPARE(accessible->child(2)->text(QAccessible::Name), list->Items()[2]);
    QCOMPARE(accessible->child(2)->text(QAccessible::Description), callsign);
    QCOMPARE(accessible->child(6)->text(QAccessible::Description), task13);
    QCOMPARE(accessible->child(7)->text(QAccessible::Description), QString());

    // The keys: the list takes them first, and the reason follows the current line.
    QCOMPARE(form5->focusWidget(), list);
    for (int i = 0; i < 7; ++i)
      QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->CurentItem(), 7);
    QCOMPARE(form5->Bat2->text(), "Line 7: " + QString(task13).replace("\n", "; "));
    QVERIFY(accessible->child(6)->state().selected);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(form5->Bat2->text(), "Line 3: " + callsign + " (2 lines marked)");
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->CurentItem(), 22);
    QVERIFY(form5->CnSpeedButton1->isEnabled());  // scrolled to the last line
  }

  void cardPulledOut() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    form->CnListBox2->setItems(kFivePoints);
    QString error;
    QVERIFY2(test::unmountCard(kCard, &error), qPrintable(error));
    // The drive list still shows the card's letter: nothing has told it yet.
    form->CnButton6->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"NO DATA WRITTEN, CHECK MEDIUM!"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    fx->dialogs.clear();
    form->CnButton7->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"NO DATA MEDIUM FOUND !"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    settle();
    QVERIFY(!form5->isVisible());
    QVERIFY(QDir(kCard).entryList(QDir::Files).isEmpty());
  }

  void cardWithoutTheFile() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    form->CnButton7->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"Flarmcfg.txt NOT found !"});
    settle();
    QVERIFY(!form5->isVisible());
  }

  void longFileScrollsWithTheArrows() {
    REQUIRE_PRIVATE_MOUNTS();
    QVERIFY(insertCardAndStart());
    QByteArray bytes;
    for (int i = 1; i <= 40; ++i)
      bytes += "$PFLAC,S,ADDWP,4837920N,00925910E,WP" + QByteArray::number(i) + "\r\n";
    writeFile(kCard + "/flarmcfg.txt", bytes);  // the name in small letters is found too
    form->CnButton7->click();
    QVERIFY(fx->dialogs.messages().isEmpty());
    QCOMPARE(form5->BoxList1->Items().size(), 40);
    QCOMPARE(form5->BoxList1->Items()[1],
             QString("          $PFLAC,S,ADDWP,4837920N,00925910E,WP2"));
    QVERIFY(!form5->CnSpeedButton1->isEnabled());
    QVERIFY(form5->CnSpeedButton2->isEnabled());
    form5->CnSpeedButton2->click();
    QVERIFY(form5->CnSpeedButton1->isEnabled());
    QVERIFY(form5->BoxList1->GetPos(0) < 0);
    for (int i = 0; i < 60 && form5->CnSpeedButton2->isEnabled(); ++i)
      form5->CnSpeedButton2->click();
    QVERIFY(!form5->CnSpeedButton2->isEnabled());
    QCOMPARE(form5->BoxList1->GetPos(40), form5->BoxList1->height());
    form5->CnSpeedButton1->click();
    QVERIFY(form5->CnSpeedButton2->isEnabled());
  }
};

int main(int argc, char** argv) {
  if (const int rc = test::runInPrivateMountNamespace(argc, argv); rc >= 0)
    return rc;
  QApplication app(argc, argv);
  FlarmWindowTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "flarmwindow_test.moc"
