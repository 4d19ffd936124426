// The drive list over real mounts. The test runs itself again in a private mount namespace
// (unshare --mount --propagation private, as root), puts a tmpfs over /media there and plays
// cards with small tmpfs volumes at /media/<user>/<LABEL>: mount = plugged in, umount = pulled
// out, remount read-only = write-protected. The window follows them through the real watcher on
// /proc/self/mountinfo. Where the kernel refuses the namespace or the mounts, the cases are
// skipped with the reason.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include "drives/driveentries.h"
#include "drives/drivesystem.h"
#include "drives/shchangenotify.h"
#include "settings/registryedit.h"
#include "support/mainwindowfixture.h"
#include "support/skip.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

const char* const kInNamespace = "VANTARI_MOUNT_NAMESPACE";
const char* const kRefused = "VANTARI_MOUNT_NAMESPACE_REFUSED";

// Runs a command; empty text on success, else what it said.
QString run(const QStringList& command) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(command.first(), command.mid(1));
  if (!p.waitForFinished(20000))
    return command.join(' ') + ": did not finish";
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
    return {};
  const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
  return command.join(' ') + ": " + (said.isEmpty() ? QStringLiteral("failed") : said);
}

void openSettings(TRegistryEdit& r) {
  r.setRootKey(TRootKey::rkCurrentUser);
  r.RegKey = QStringLiteral("Software\\Korvatek\\Vantari\\");
}

QStringList entries(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out.append(box->itemText(i));
  return out;
}

// The letter the next volume will get: the lowest free one from d:.
QChar nextFreeLetter(DriveSystem& system) {
  const QList<Drive> drives = system.drives();
  for (char16_t c = u'd'; c <= u'z'; ++c) {
    if (std::none_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.letter == c; }))
      return QChar(c);
  }
  return QChar();
}

QChar letterOf(DriveSystem& system, const QString& mountPoint) {
  for (const Drive& d : system.drives()) {
    if (d.volume.mountPoint == mountPoint)
      return d.letter;
  }
  return QChar();
}

}  // namespace

class DriveMountTest : public QObject {
  Q_OBJECT

  QString userFolder;
  QStringList mounted;
  QString savedCwd;
  std::unique_ptr<MainWindowFixture> fx;

  // Plugs in a card: a tmpfs at /media/<user>/<label>.
  QString plug(const QString& label) {
    const QString path = userFolder + "/" + label;
    QDir().mkpath(path);
    const QString error = run({"mount", "-t", "tmpfs", "-o", "size=1m", label, path});
    if (!error.isEmpty()) {
      qWarning("%s", qPrintable(error));
      return {};
    }
    mounted.append(path);
    return path;
  }
  bool pull(const QString& path) {
    const QString error = run({"umount", path});
    if (!error.isEmpty())
      qWarning("%s", qPrintable(error));
    mounted.removeAll(path);
    return error.isEmpty();
  }

  TForm1& createWindow() {
    TForm1& form = fx->create();
    openSettings(*form.RegistryEdit1);
    fx->dialogs.clear();
    return form;
  }

  void storeDefault(const QString& value) {
    TRegistryEdit r;
    openSettings(r);
    r.WriteString("SD_Drive", value);
  }

 private Q_SLOTS:
  void initTestCase() {
    if (qEnvironmentVariableIsSet(kRefused))
      VANTARI_SKIP(qPrintable("no private mount namespace: " + qEnvironmentVariable(kRefused)));
    if (!qEnvironmentVariableIsSet(kInNamespace))
      VANTARI_SKIP("no private mount namespace: unshare could not be started");
    if (!QFileInfo::exists("/media") && !QDir().mkdir("/media"))
      VANTARI_SKIP("no private mount namespace: /media cannot be created");
    // Over /media a tmpfs of this namespace: the folders made below it vanish with the test.
    const QString error = run({"mount", "-t", "tmpfs", "-o", "size=1m", "vantari-media", "/media"});
    if (!error.isEmpty())
      VANTARI_SKIP(qPrintable("the kernel refuses the mount: " + error));
    const QString user = qEnvironmentVariable("USER", QStringLiteral("root"));
    userFolder = "/media/" + (user.isEmpty() ? QStringLiteral("root") : user);
    QVERIFY(QDir().mkpath(userFolder));
    savedCwd = QDir::currentPath();
  }

  void init() {
    fx = std::make_unique<MainWindowFixture>();
    fx->useSystemDrives();
  }

  void cleanup() {
    QDir::setCurrent(savedCwd);
    fx.reset();
    for (const QString& path : QStringList(mounted))
      pull(path);
  }

  void cardPluggedProtectedAndPulled() {
    const QChar letter = nextFreeLetter(fx->driveSystem());
    QVERIFY(!letter.isNull());
    const QString entry = QString(letter) + ":";
    storeDefault(entry);
    TForm1& form = createWindow();
    form.restoreDefaultDrive();
    QComboBox* list = form.DriveComboBox1;
    QVERIFY(!entries(list).contains(entry));
    QCOMPARE(list->currentText(), QString());
    QVERIFY(!form.DiskInDrive(letter));

    // A second listener that counts what the system reports.
    QObject owner;
    auto* counter = new TSHChangeNotify(&owner, fx->driveSystem());
    int added = 0, removed = 0;
    counter->OnDriveAdd = [&](QObject*, quint32, const QString&) { ++added; };
    counter->OnDriveRemoved = [&](QObject*, quint32, const QString&) { ++removed; };
    counter->setHardDriveOnly(false);
    counter->Execute();

    const QString card = plug("CARD");
    QVERIFY(!card.isEmpty());
    QTRY_VERIFY(entries(list).contains(entry));
    QTRY_COMPARE(list->currentText(), entry);
    QTRY_COMPARE(added, 1);
    QVERIFY(form.DiskInDrive(letter));
    QVERIFY(form.DiskInDrive(letter.toUpper()));
    // A tmpfs has no volume label: its folder names it.
    QCOMPARE(fx->driveSystem().drive(letter)->volume.label, QString("CARD"));

    // The same notification once more, as the system may send it: not passed on.
    QCoreApplication::postEvent(&owner, new ShellNotifyEvent(1024, 0x80000100, card, {}));
    QCoreApplication::processEvents();
    QCOMPARE(added, 1);

    // Write-protected: still the same drive with a medium; it just cannot be written.
    QCOMPARE(run({"mount", "-o", "remount,ro", card}), QString());
    QFile probe(card + "/FLARMCFG.TXT");
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    QTest::qWait(300);
    QCOMPARE(list->currentText(), entry);
    QVERIFY(form.DiskInDrive(letter));
    QCOMPARE(added, 1);
    QCOMPARE(removed, 0);

    QVERIFY(pull(card));
    QTRY_VERIFY(!entries(list).contains(entry));
    QTRY_COMPARE(removed, 1);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QString());
    QVERIFY(!form.DiskInDrive(letter));
  }

  void createdOnTheCardOfTheCurrentFolder() {
    const QString card = plug("LOGS");
    QVERIFY(!card.isEmpty());
    QVERIFY(QDir().mkpath(card + "/tasks"));
    QVERIFY(QDir::setCurrent(card + "/tasks"));
    // A default that cannot be read keeps the list's first selection.
    TRegistryEdit r;
    openSettings(r);
    r.WriteInteger("SD_Drive", 1);
    TForm1& form = createWindow();
    form.restoreDefaultDrive();
    QCOMPARE(form.DriveComboBox1->currentText(), QString(letterOf(fx->driveSystem(), card)) + ":");
  }

  void storedFixedDriveFoundInOtherCase() {
    QString rootEntry;
    {
      TForm1& form = createWindow();
      for (const QString& e : entries(form.DriveComboBox1)) {
        if (e.startsWith("c:"))
          rootEntry = e;
      }
      fx->close();
    }
    QVERIFY2(!rootEntry.isEmpty(), "the volume of / is c:");
    storeDefault(rootEntry.toUpper());
    TForm1& form = createWindow();
    form.restoreDefaultDrive();
    QCOMPARE(form.DriveComboBox1->currentText(), rootEntry);
  }

  void lettersKeptWhileMounted() {
    const QString a = plug("A");
    const QString b = plug("B");
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const QChar la = letterOf(fx->driveSystem(), a), lb = letterOf(fx->driveSystem(), b);
    QVERIFY(!la.isNull() && !lb.isNull() && la < lb);
    QVERIFY(pull(a));
    QCOMPARE(letterOf(fx->driveSystem(), b), lb);
    const QString c = plug("C");
    QCOMPARE(letterOf(fx->driveSystem(), c), la);
  }
};

// Runs the test again inside a private mount namespace; when that is refused, runs it here so
// that every case reports the reason as a skip.
int main(int argc, char** argv) {
  if (!getenv(kInNamespace) && !getenv(kRefused)) {
    QByteArray said;
    int status = -1;
    if (FILE* probe = popen("unshare --mount --propagation private true 2>&1", "r")) {
      char buffer[256];
      size_t n = 0;
      while ((n = fread(buffer, 1, sizeof buffer, probe)) > 0)
        said.append(buffer, qsizetype(n));
      status = pclose(probe);
    }
    if (status == 0) {
      char self[4096] = {};
      if (readlink("/proc/self/exe", self, sizeof self - 1) > 0) {
        setenv(kInNamespace, "1", 1);
        std::vector<char*> args = {const_cast<char*>("unshare"), const_cast<char*>("--mount"),
                                   const_cast<char*>("--propagation"), const_cast<char*>("private"),
                                   self};
        for (int i = 1; i < argc; ++i)
          args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("unshare", args.data());
        said = "unshare could not be started";
      }
    }
    if (said.trimmed().isEmpty())
      said = "unshare --mount failed";
    unsetenv(kInNamespace);
    setenv(kRefused, said.trimmed().constData(), 1);
  }
  QApplication app(argc, argv);
  DriveMountTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "drivemount_test.moc"
