// One copy per user: the lock, the hand-over to the running copy, and the real program started
// twice.
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/singleinstance.h"

using namespace vantari;

namespace {

// The marker names the lock and the socket. listening() builds the socket path from it as
// <runtime>/<marker>.socket.
const QString kMarker = QStringLiteral("Vantari - Semaphore");

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> home;
  // Every program a test starts is listed here, so cleanup() can kill any still running and delete
  // it.
  QList<QProcess*> started;

  QString runtime() const { return home->path() + "/runtime"; }

  // Starts the built program offscreen with its own home, config, data and runtime folders under
  // the temporary directory. The instance and open-file info logs are switched on so tests can
  // read them from standard error, and the session bus address is removed.
  QProcess* startProgram(const QStringList& arguments, const QString& workingDir = {}) {
    auto* p = new QProcess(this);
    if (!workingDir.isEmpty())
      p->setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home->path());
    env.insert("XDG_CONFIG_HOME", home->path() + "/config");
    env.insert("XDG_DATA_HOME", home->path() + "/share");
    env.insert("XDG_RUNTIME_DIR", runtime());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "vantari.instance.info=true;vantari.openfile.info=true");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(qEnvironmentVariable("VANTARI_PROGRAM_DIR") + "/vantari", arguments);
    started.append(p);
    return p;
  }

  // The program is a running first copy once it takes requests (a socket left by a copy that
  // has ended refuses the connection).
  bool listening() const {
    QLocalSocket probe;
    probe.connectToServer(runtime() + "/" + kMarker + ".socket");
    // Waits up to one second for a server to accept. The probe is dropped at once, so the running
    // copy only sees a connection that closes.
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
  }

 private Q_SLOTS:
  void init() {
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(runtime()));
    // The runtime folder is limited to its owner.
    QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void cleanup() {
    for (QProcess* p : started) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
    started.clear();
    // The folder is removed only after every started program has ended, so no program is still
    // using it.
    home.reset();
  }

  void handOverText_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList{} << QString();
    // Each argument is trimmed and the arguments are joined by one blank. Blanks inside an
    // argument stay, and a blank-only argument becomes empty, giving two blanks in a row.
    QTest::newRow("trimmed and joined") << QStringList{" a ", "b"} << QString("a b");
    QTest::newRow("inner blanks kept") << QStringList{"  x  y ", "\tz"} << QString("x  y z");
    QTest::newRow("empty argument") << QStringList{"a", " ", "b"} << QString("a  b");
    // The text is cut to 255 characters: 200 a's, one blank and 54 b's.
    QTest::newRow("cut to 255") << QStringList{QString(200, 'a'), QString(100, 'b')}
                                << QString(200, 'a') + " " + QString(54, 'b');
    // The emoji takes two UTF-16 units, and 254 + 2 = 256 exceeds the limit. The whole character
    // is dropped rather than half of it, leaving 254 a's.
    QTest::newRow("no half character")
        << QStringList{QString(254, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80")}
        << QString(254, 'a');
  }
  void handOverText() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    QCOMPARE(SingleInstance::handOverText(arguments), text);
  }

  void laterStartHandsOverAndEnds() {
    SingleInstance first(kMarker, runtime());
    // false means this copy took the lock and is the first one. listen() then opens the socket for
    // later copies.
    QVERIFY(!first.anotherRuns({}));
    QVERIFY(first.listen());
    QSignalSpy restore(&first, &SingleInstance::restoreRequested);
    QSignalSpy text(&first, &SingleInstance::commandLineReceived);
    QSignalSpy file(&first, &SingleInstance::fileHandedOver);

    SingleInstance second(kMarker, runtime());
    // true tells the later copy to end. The running copy gets a restore request and the joined,
    // trimmed text.
    QVERIFY(second.anotherRuns({" a ", "b"}));
    QTRY_COMPARE(restore.size(), 1);
    QTRY_COMPARE(text.size(), 1);
    QCOMPARE(text[0][0].toString(), QString("a b"));

    SingleInstance third(kMarker, runtime());
    QVERIFY(third.anotherRuns({}));  // no arguments: restore only
    QTRY_COMPARE(restore.size(), 2);
    // A short wait gives a stray text or file signal time to arrive before the counts are checked.
    QTest::qWait(50);
    QCOMPARE(text.size(), 1);
    QCOMPARE(file.size(), 0);

    // A file to open goes over beside the text, whole, however long its path.
    const QString path = "/cards/" + QString(300, 'x') + "/task.cup";
    SingleInstance fourth(kMarker, runtime());
    // The second argument names the file. It arrives whole through fileHandedOver, while the text
    // beside it is still cut to 255 characters.
    QVERIFY(fourth.anotherRuns({path}, path));
    QTRY_COMPARE(file.size(), 1);
    QCOMPARE(file[0][0].toString(), path);
    QCOMPARE(text.last()[0].toString(), path.left(255));
  }

  void firstCopyStillStartingEndsTheLaterOneSilently() {
    SingleInstance first(kMarker, runtime());
    // This copy holds the lock but never listens, so nothing can take a later copy's request.
    QVERIFY(!first.anotherRuns({}));  // holds the lock, not yet listening
    SingleInstance second(kMarker, runtime());
    // The later copy still reports that another copy runs, and so ends without handing anything
    // over.
    QVERIFY(second.anotherRuns({"a"}));
  }

  void afterTheFirstEndsANewStartIsFirst() {
    {
      // Destroying the first copy at the end of the block releases its lock and socket, so the
      // next copy becomes first.
      SingleInstance first(kMarker, runtime());
      QVERIFY(!first.anotherRuns({}));
      QVERIFY(first.listen());
    }
    SingleInstance again(kMarker, runtime());
    QVERIFY(!again.anotherRuns({}));
    QVERIFY(again.listen());
  }

  void noLockPossibleStartsAsFirst() {
    // The runtime folder does not exist, so no lock can be taken. The copy carries on as the first
    // one but cannot listen.
    SingleInstance first(kMarker, home->path() + "/no such folder");
    QVERIFY(!first.anotherRuns({}));
    QVERIFY(!first.listen());
  }

  // "Open with": the file of the first start is opened; a later start's file, relative to its own
  // folder, is opened by the running copy.
  void programOpensTheFilesItIsGiven() {
    const QString data = home->path() + "/data";
    const QString cards = home->path() + "/cards";
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(cards));
    QVERIFY(QFile::copy(qEnvironmentVariable("VANTARI_SAMPLES") + "/SouthGermany.cup",
                        data + "/first.cup"));
    QVERIFY(QFile::copy(qEnvironmentVariable("VANTARI_SAMPLES") + "/SouthGermany.cup",
                        cards + "/second.cup"));
    // Glider types stored, so that no question waits at start-up.
    QVERIFY(QDir().mkpath(home->path() + "/config/Korvatek"));
    QFile settings(home->path() + "/config/Korvatek/Vantari.json");
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("{\"Glidertypes\": \"" +
                   (qEnvironmentVariable("VANTARI_SAMPLES") + "/Gliders.gtf").toUtf8() + "\"}");
    settings.close();

    // The relative name is resolved against the working folder, so the log shows the absolute path
    // under data.
    QProcess* first = startProgram({"first.cup"}, data);
    QVERIFY(first->waitForStarted());
    QByteArray log;
    // Standard error is gathered into log, since each read returns only the bytes that arrived
    // since the last one.
    QTRY_VERIFY_WITH_TIMEOUT((log += first->readAllStandardError())
                                 .contains("opened: [" + (data + "/first.cup").toUtf8() + "]"),
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 20000);

    QProcess* second = startProgram({"second.cup"}, cards);
    // The later copy runs in cards. Its relative name is opened there by the running copy, and the
    // later copy ends with code 0.
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT((log += first->readAllStandardError())
                                 .contains("opened: [" + (cards + "/second.cup").toUtf8() + "]"),
                             10000);
  }

  void programStartedTwice() {
    QProcess* first = startProgram({});
    QVERIFY(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 20000);

    QProcess* second = startProgram({"  a ", "b"});
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The later copy ends quietly, with nothing on standard output.
    QCOMPARE(second->readAllStandardOutput(), QByteArray());
    QCOMPARE(first->state(), QProcess::Running);
    QByteArray log;
    QTRY_VERIFY_WITH_TIMEOUT(
        (log += first->readAllStandardError()).contains("command line handed over: [a b]"), 10000);
    QVERIFY(log.contains("restore requested"));

    // A copy that ended without clean-up leaves its lock and socket behind; the next start is
    // the first copy again all the same.
    first->kill();
    QVERIFY(first->waitForFinished(10000));
    QProcess* third = startProgram({});
    QVERIFY(third->waitForStarted());
    // Right after start the old socket refuses connections, so the probe fails until the third
    // copy listens.
    QVERIFY(!listening());
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 20000);
    // The third copy keeps running for at least half a second, so it did not end as a later copy.
    QVERIFY(!third->waitForFinished(500));
    QProcess* fourth = startProgram({});
    // The fourth start finds the third copy running and ends with code 0, leaving the third copy
    // running.
    QVERIFY(fourth->waitForFinished(20000));
    QCOMPARE(fourth->exitCode(), 0);
    QCOMPARE(third->state(), QProcess::Running);
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
