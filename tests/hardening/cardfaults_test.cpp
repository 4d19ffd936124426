// "Copy to Drive" when the card fails after the medium test passed: the card fills up while the
// file is written, or is pulled out before the write. Real tmpfs cards below /media in a mount
// namespace of the test's own; the faults come in between through the drive system's medium
// test. Each time the pilot reads "NO DATA WRITTEN, CHECK MEDIUM !" and the card keeps its old
// FLARMCFG.TXT byte for byte, with no file left beside it.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "flarm/targetdrive.h"
#include "flarm/tform5.h"
#include "platform/mounttable.h"
#include "support/mainwindowfixture.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::readFile;
using vantari::test::writeFile;

namespace {

const QString kCard = QStringLiteral("/media/FAULTCARD");
const QByteArray kOldFile = "$PFLAC,S,PILOT,Old\r\n$PFLAC,S,NEWTASK,OLD\r\n";
const QString kNotWritten = QStringLiteral("NO DATA WRITTEN, CHECK MEDIUM !");

// The system's drives, with something done once right after the next medium test that passes:
// the moment between "is there a card?" and the write.
class DrivesWithFault : public MountTableDrives {
 public:
  std::function<void()> afterMediumTest;
  // Done once right after the next read of the mount table, which then still lists the card.
  std::function<void()> afterNextRead;

 protected:
  std::optional<QList<Volume>> readVolumes() override {
    std::optional<QList<Volume>> volumes = MountTableDrives::readVolumes();
    if (afterNextRead)
      std::exchange(afterNextRead, nullptr)();
    return volumes;
  }
  bool rootHasMedium(const QString& root) override {
    const bool has = MountTableDrives::rootHasMedium(root);
    if (has && afterMediumTest)
      std::exchange(afterMediumTest, nullptr)();
    return has;
  }
};

QString run(const QStringList& command) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(command.first(), command.mid(1));
  if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
    return {};
  return command.join(' ') + ": " + QString::fromLocal8Bit(p.readAll()).trimmed();
}

// Fills the card with a file until `leaveFree` bytes are left (whole pages).
bool fillCard(const QString& root, qint64 leaveFree) {
  QFile filler(root + "/filler.bin");
  if (!filler.open(QIODevice::WriteOnly))
    return false;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
  filler.close();
  if (leaveFree > 0 && !filler.resize(filler.size() - leaveFree))
    return false;
  return QStorageInfo(root).bytesAvailable() == leaveFree;
}

// A task of `points` points from the sample file: take-off, start, turnpoints, finish and
// landing; long enough that its FLARMCFG.TXT needs several pages of the card.
QStringList longTask(int points) {
  QStringList task{"HAHNWE, Hahnweide  Kirchheim TAKE OFF", "KLIPPE, Klippeneck START"};
  for (int i = 0; i < points - 4; ++i)
    task << (i % 2 ? "KLIPPE, Klippeneck" : "AALENH, Aalen-Heidenheim");
  task << "HAHNWE, Hahnweide  Kirchheim FINISH"
       << "HAHNWE, Hahnweide  Kirchheim LANDING";
  return task;
}

}  // namespace

class CardFaultsTest : public QObject {
  Q_OBJECT

  DrivesWithFault* drives = nullptr;  // owned by the fixture
  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  QTemporaryDir keepFolder;
  QString keep;  // a second mount of the card, outside /media: its files outlive the unmount

  bool selectCard() {
    for (int i = 0; i < form->DriveComboBox1->count(); ++i) {
      const QString text = form->DriveComboBox1->itemText(i);
      if (!text.isEmpty() && targetDriveRoot(fx->driveSystem(), text.at(0)) == kCard) {
        form->DriveComboBox1->setCurrentIndex(i);
        return true;
      }
    }
    return false;
  }

  // A card holding an old FLARMCFG.TXT, also mounted at `keep`; the windows made after it with
  // the sample turnpoints, the card selected and a task of `points` points.
  void insertCardAndStart(int points) {
    QString error;
    QVERIFY2(test::mountCard(kCard, &error), qPrintable(error));
    writeFile(kCard + "/FLARMCFG.TXT", kOldFile);
    QCOMPARE(run({"mount", "--bind", kCard, keep}), QString());
    fx = std::make_unique<MainWindowFixture>();
    auto faulty = std::make_unique<DrivesWithFault>();
    drives = faulty.get();
    fx->useSystemDrives(std::move(faulty));
    form = &fx->create();
    fx->dialogs.clear();
    const std::optional<TextFile> cup = readTextFile(test::samplePath("SouthGermany.cup"));
    QVERIFY(cup);
    fx->state.CupLines = normaliseCupLines(cup->lines);
    QVERIFY(selectCard());
    form->CnListBox2->setItems(longTask(points));
  }

  void verifyNothingWritten() {
    QCOMPARE(fx->dialogs.messages(), QStringList{kNotWritten});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Warning);
    QCOMPARE(readFile(keep + "/FLARMCFG.TXT"), kOldFile);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
    QVERIFY(!fx->form5->isVisible());
  }

 private Q_SLOTS:
  void initTestCase() {
    REQUIRE_PRIVATE_MOUNTS();
    keep = keepFolder.path() + "/card";
    QVERIFY(QDir().mkpath(keep));
  }

  void cleanup() {
    fx.reset();
    drives = nullptr;
    for (const QString& mountPoint : {kCard, keep}) {
      if (QStorageInfo(mountPoint).rootPath() == mountPoint)
        run({"umount", mountPoint});
    }
  }

  // The medium test passes; then the card fills up, and the file no longer fits: nothing of
  // it, or only its first page.
  void cardFillsUpDuringTheWrite_data() {
    QTest::addColumn<qint64>("leftFree");
    QTest::newRow("no room at all") << qint64(0);
    QTest::newRow("room for one page") << qint64(4096);
  }
  void cardFillsUpDuringTheWrite() {
    QFETCH(qint64, leftFree);
    insertCardAndStart(400);
    bool filled = false;
    drives->afterMediumTest = [&] { filled = fillCard(kCard, leftFree); };
    form->CnButton6->click();
    QVERIFY(filled);
    verifyNothingWritten();
    QCOMPARE(QDir(keep).entryList(QDir::Files | QDir::Hidden),
             QStringList({"filler.bin", "FLARMCFG.TXT"}));
  }

  // The medium test passes; then the card is pulled out: before its folder is looked up, or
  // just after, so that the file goes into the empty folder it was mounted on. Either way the
  // pilot must not read that the data is on the card.
  void cardPulledOutBeforeTheWrite_data() {
    QTest::addColumn<bool>("afterLookup");
    QTest::newRow("before the folder is looked up") << false;
    QTest::newRow("after the folder is looked up") << true;
  }
  void cardPulledOutBeforeTheWrite() {
    QFETCH(bool, afterLookup);
    insertCardAndStart(5);
    QString unmounted = "not run";
    auto pull = [&] { unmounted = run({"umount", kCard}); };
    if (afterLookup)
      drives->afterMediumTest = [&] { drives->afterNextRead = pull; };
    else
      drives->afterMediumTest = pull;
    form->CnButton6->click();
    QCOMPARE(unmounted, QString());
    verifyNothingWritten();
    QCOMPARE(QDir(keep).entryList(QDir::Files | QDir::Hidden), QStringList{"FLARMCFG.TXT"});
    if (!afterLookup)
      QVERIFY(QDir(kCard).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }
};

int main(int argc, char** argv) {
  if (const int rc = test::runInPrivateMountNamespace(argc, argv); rc >= 0)
    return rc;
  QApplication app(argc, argv);
  CardFaultsTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "cardfaults_test.moc"
