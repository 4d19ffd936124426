// A CUP file given on the command line ("Open with", a double-click on a .cup file), and one
// handed over by a later start to the running copy.
#include <QDialog>
#include <QFile>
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
