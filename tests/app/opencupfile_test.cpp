// A CUP file given on the command line ("Open with", a double-click on a .cup file), and one
// handed over by a later start to the running copy.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include "app/opencupfile.h"
#include "platform/singleinstance.h"
#include "settings/settingnames.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

const QString kMarker = QStringLiteral("Vantari - Semaphore");

// 200 kB of random bytes, the same in every run; the first one is no byte-order mark.
QByteArray randomBytes() {
  QRandomGenerator random(25);
  QByteArray bytes(200 * 1024, Qt::Uninitialized);
  for (char& b : bytes)
    b = char(random.bounded(256));
  bytes[0] = 'x';
  return bytes;
}

QString noTurnpoints(const QString& path) {
  return QStringLiteral(
             "\"%1\" holds no turnpoints: no line has a readable latitude and longitude in fields "
             "4 and 5.\r\nNothing was changed.")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace

class OpenCupFileTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;

  // A copy of the sample in the data folder, under another name than the stored file's.
  QString sample(const QString& name) {
    const QString path = fx->dataDir() + "/" + name;
    QFile::remove(path);
    QFile::copy(test::samplePath("SouthGermany.cup"), path);
    return path;
  }

  // A start-up state with a stored file and a stored home field: a task is shown.
  void storeFileAndHomeField() {
    TRegistryEdit settings = fx->settings();
    settings.WriteString(settingname::kCupFile, sample("Stored.cup"));
    settings.WriteString(settingname::kHomeField, "HAHNWE, Hahnweide  Kirchheim");
    settings.WriteString(settingname::kGliderTypes, test::samplePath("Gliders.gtf"));
  }

 private Q_SLOTS:
  void init() { fx = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fx.reset(); }

  // Opened as "Set CUP file" opens it: the stored file is replaced, the task lists emptied.
  void startWithAFileOpensIt() {
    storeFileAndHomeField();
    const QString path = sample("Given.cup");
    TForm1& form = fx->create({path});
    QCOMPARE(form.myFileName, path);
    QCOMPARE(form.Bat1->text(), QString("Given"));
    QVERIFY(fx->state.CupLoaded);
    QCOMPARE(form.CnListBox1->count(), 20);
    QCOMPARE(form.CnListBox2->count(), 0);
    QCOMPARE(form.CnListBox3->count(), 0);
    QCOMPARE(form.Bat2->text(), QString("Total Distance:  0 km"));
    QVERIFY(fx->dialogs.shown().isEmpty());
    // Stored at shutdown like a file chosen with "Set CUP file".
    fx->close();
    QCOMPARE(fx->settings().ReadString(settingname::kCupFile, {}), path);
  }

  void startWithoutAnExistingFileKeepsTheStoredOne_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("missing file") << "gone.cup";
    QTest::newRow("folder") << ".";
  }
  void startWithoutAnExistingFileKeepsTheStoredOne() {
    QFETCH(QString, argument);
    storeFileAndHomeField();
    TForm1& form = fx->create({argument});
    QCOMPARE(form.Bat1->text(), QString("Stored"));
    QCOMPARE(form.CnListBox2->count(), 4);  // NEW Task from the stored home field
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  void lockedSetCupFileOpensNothing() {
    storeFileAndHomeField();
    TForm1& form = fx->create();
    form.CnButton1->setEnabled(false);  // as the lock leaves it
    QVERIFY(!openCommandLineCupFile(form, sample("Given.cup")));
    openHandedOverCupFile(form, sample("Given.cup"));
    QCOMPARE(form.Bat1->text(), QString("Stored"));
    QCOMPARE(form.CnListBox2->count(), 4);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  // A file without a single readable turnpoint is refused by every way in: the file, task and
  // home field stay, and so does the stored file name.
  void fileWithoutTurnpointsIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("random bytes") << randomBytes();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << QByteArray("name,code,country,lat,lon,elev,style\r\n");
    QTest::newRow("no valid coordinate") << QByteArray(
        "name,code,country,lat,lon,elev,style\r\n"
        "\"Ulm\",ULM,DE,4860.000N,00958.000E,500m,2\r\n"     // 60 minutes
        "\"Aalen\",AALEN,DE,4848.000N,1005.000E,500m,2\r\n"  // two degree digits
        "\"Giengen\",GIENGE,DE,4837.000N\r\n");              // no longitude
  }
  void fileWithoutTurnpointsIsRefused() {
    QFETCH(QByteArray, bytes);
    storeFileAndHomeField();
    const QString junk = fx->dataDir() + "/Junk.cup";
    test::writeFile(junk, bytes);
    const QString stored = fx->dataDir() + "/Stored.cup";
    // On the command line.
    TForm1& form = fx->create({junk});
    QCOMPARE(fx->dialogs.messages(), QStringList{noTurnpoints(junk)});
    QCOMPARE(fx->dialogs.shown().first().kind, MsgKind::Error);
    const QStringList turnpoints = form.CnListBox1->items();
    const QStringList task = form.CnListBox2->items();
    QCOMPARE(turnpoints.size(), 20);
    QCOMPARE(task.size(), 4);
    auto unchanged = [&] {
      QCOMPARE(form.myFileName, stored);
      QCOMPARE(form.Bat1->text(), QString("Stored"));
      QVERIFY(fx->state.CupLoaded);
      QCOMPARE(form.CnListBox1->items(), turnpoints);
      QCOMPARE(form.CnListBox2->items(), task);
      QCOMPARE(form.CnListBox3->items(), QStringList{"HAHNWE, Hahnweide  Kirchheim"});
    };
    unchanged();
    // "Set CUP file".
    fx->dialogs.clear();
    fx->dialogs.answerFile(junk);
    form.CnButton1->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{noTurnpoints(junk)});
    unchanged();
    // Handed over by a later start.
    fx->dialogs.clear();
    openHandedOverCupFile(form, junk);
    QCOMPARE(fx->dialogs.messages(), QStringList{noTurnpoints(junk)});
    unchanged();
    fx->close();
    QCOMPARE(fx->settings().ReadString(settingname::kCupFile, {}), stored);
  }

  // One readable turnpoint line among junk makes a turnpoint file: it is opened.
  void oneReadableLineAmongJunkIsTaken() {
    storeFileAndHomeField();
    const QByteArray junk = randomBytes();
    const QString path = fx->dataDir() + "/Mixed.cup";
    test::writeFile(path, junk.left(100 * 1024) +
                              "\r\n\"Ulm\",ULM,DE,4824.000N,00958.000E,500m,2,,,,\r\n" +
                              junk.mid(100 * 1024));
    TForm1& form = fx->create();
    fx->dialogs.answerFile(path);
    form.CnButton1->click();
    QVERIFY(fx->dialogs.messages().isEmpty());
    QCOMPARE(form.myFileName, path);
    QCOMPARE(form.Bat1->text(), QString("Mixed"));
    QVERIFY(form.CnListBox1->items().contains("ULM, Ulm"));
    QCOMPARE(form.CnListBox2->count(), 0);
    QCOMPARE(form.CnListBox3->count(), 0);
  }

  // A later start hands its file to the running copy, which opens it as the start-up does.
  void laterStartHandsItsFileOver() {
    storeFileAndHomeField();
    TForm1& form = fx->create();
    const QString runtime = fx->home() + "/runtime";
    SingleInstance first(kMarker, runtime);
    QVERIFY(!first.anotherRuns({}));
    QVERIFY(first.listen());
    connect(&first, &SingleInstance::fileHandedOver, &form,
            [&form](const QString& path) { openHandedOverCupFile(form, path); });

    const QString path = sample("Given.cup");
    SingleInstance second(kMarker, runtime);
    QVERIFY(second.anotherRuns({path}, path));
    QTRY_COMPARE(form.Bat1->text(), QString("Given"));
    QCOMPARE(form.myFileName, path);
    QCOMPARE(form.CnListBox2->count(), 0);

    // While a dialog of the program is open, the file waits for it to close.
    QDialog message(&form);
    message.setModal(true);
    message.show();
    QVERIFY(QTest::qWaitForWindowExposed(&message));
    const QString later = sample("Later.cup");
    SingleInstance third(kMarker, runtime);
    QVERIFY(third.anotherRuns({later}, later));
    QTest::qWait(600);
    QCOMPARE(form.Bat1->text(), QString("Given"));
    message.close();
    QTRY_COMPARE(form.Bat1->text(), QString("Later"));

    // Locked: the handed-over file is not opened.
    form.CnButton1->setEnabled(false);
    SingleInstance fourth(kMarker, runtime);
    QVERIFY(fourth.anotherRuns({path}, path));
    QTest::qWait(300);
    QCOMPARE(form.Bat1->text(), QString("Later"));
  }
};

QTEST_MAIN(OpenCupFileTest)
#include "opencupfile_test.moc"
