// The settings file when its volume or its bytes fail: the settings folder cannot be written at
// shutdown (a read-only or a full volume: a real tmpfs in a mount namespace of the test's own),
// and the file is cut short or made of random bytes before start-up.
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QtTest>

#include "settings/settingnames.h"
#include "support/mainwindowfixture.h"
#include "support/privatemounts.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::readFile;
using vantari::test::writeFile;

namespace {

const QString kHome = QStringLiteral("HAHNWE, Hahnweide  Kirchheim");

QByteArray storedSettings() {
  return QJsonDocument(QJsonObject{{settingname::kCupFile, "/nowhere/South Germany.cup"},
                                   {settingname::kHomeField, kHome},
                                   {settingname::kGliderTypes, ""},
                                   {settingname::kGlider, "-1"},
                                   {settingname::kSdDrive, "e:"},
                                   {settingname::kDarkMode, 0}})
      .toJson();
}

QStringList errors(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const auto& shown : dialogs.shown()) {
    if (shown.type == ScriptedDialogs::Type::Message && shown.kind == MsgKind::Error)
      texts << shown.text;
  }
  return texts;
}

// Fills the volume of `folder` with a file until nothing is left.
bool fillVolume(const QString& folder) {
  QFile filler(folder + "/filler.bin");
  if (!filler.open(QIODevice::WriteOnly))
    return false;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
  return QStorageInfo(folder).bytesAvailable() == 0;
}

}  // namespace

class SettingsFaultsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;

 private Q_SLOTS:
  void init() { fx = std::make_unique<MainWindowFixture>(); }
  void cleanup() {
    // The volume goes before the fixture's folder that holds it.
    const QString config = fx->configDir();
    if (test::privateMounts() && QStorageInfo(config).rootPath() == config)
      test::unmountCard(config);
    fx.reset();
  }

  // The shutdown cannot write: one clear error, and the file stays as the start-up found it.
  void settingsFolderUnwritableAtShutdown_data() {
    QTest::addColumn<bool>("full");
    QTest::newRow("read-only volume") << false;
    QTest::newRow("full volume") << true;
  }
  void settingsFolderUnwritableAtShutdown() {
    QFETCH(bool, full);
    REQUIRE_PRIVATE_MOUNTS();
    QString error;
    QVERIFY2(test::mountCard(fx->configDir(), &error), qPrintable(error));
    const QByteArray before = storedSettings();
    writeFile(fx->storeFile(), before);
    TForm1& form = fx->create();
    QVERIFY(errors(fx->dialogs).isEmpty());
    form.CnListBox3->setItems({"KLIPPE, Klippeneck"});  // a change the shutdown would store
    fx->dialogs.clear();
    if (full)
      QVERIFY(fillVolume(fx->configDir()));
    else
      QVERIFY2(test::remountReadOnly(fx->configDir(), &error), qPrintable(error));

    fx->close();
    const QStringList shown = errors(fx->dialogs);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("Failed to set data for 'CupFile': "), qPrintable(shown[0]));
    QCOMPARE(readFile(fx->storeFile()), before);
    QCOMPARE(QDir(fx->configDir() + "/Korvatek").entryList(QDir::Files | QDir::Hidden),
             QStringList{"Vantari.json"});
  }

  // A damaged file: the start-up warns once and goes on as for a new user; the damaged bytes
  // are kept whole beside it as Vantari.json.bad and the shutdown writes a sound file.
  void damagedSettingsFileAtStartup_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray sound = storedSettings();
    QTest::newRow("cut in the middle") << sound.left(sound.size() / 2);
    QTest::newRow("cut after the first value") << sound.left(sound.indexOf(',') + 1);
    QTest::newRow("empty") << QByteArray();
    QByteArray random(4096, '\0');
    QRandomGenerator generator(14);
    for (char& c : random)
      c = char(generator.bounded(256));
    QTest::newRow("random bytes") << random;
    QTest::newRow("no object") << QByteArray("[\"CupFile\", 1]");
  }
  void damagedSettingsFileAtStartup() {
    QFETCH(QByteArray, bytes);
    // The same start-up for a new user, for comparison (a fixture points the settings to its
    // own folder; this test's fixture takes them back).
    MainWindowFixture newUser;
    const TForm1& firstStart = newUser.create();
    qputenv("XDG_CONFIG_HOME", fx->configDir().toUtf8());

    writeFile(fx->storeFile(), bytes);
    TForm1& form = fx->create();
    QCOMPARE(errors(fx->dialogs), QStringList());
    // One warning names where the damaged file went; the rest is a new user's start-up.
    QStringList shown = fx->dialogs.messages();
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown.first().contains(QDir::toNativeSeparators(fx->storeFile() + ".bad")),
             qPrintable(shown.first()));
    QCOMPARE(fx->dialogs.shown().first().kind, MsgKind::Warning);
    shown.removeFirst();
    QCOMPARE(shown, newUser.dialogs.messages());
    QCOMPARE(form.myFileName, firstStart.myFileName);
    QCOMPARE(form.CnListBox3->items(), firstStart.CnListBox3->items());
    QCOMPARE(form.CnListBox2->items(), firstStart.CnListBox2->items());
    QCOMPARE(readFile(fx->storeFile() + ".bad"), bytes);
    QVERIFY(!QFileInfo::exists(fx->storeFile()));

    form.CnListBox3->setItems({kHome});
    fx->dialogs.clear();
    fx->close();
    QCOMPARE(errors(fx->dialogs), QStringList());
    QCOMPARE(readFile(fx->storeFile() + ".bad"), bytes);
    const QJsonDocument written = QJsonDocument::fromJson(readFile(fx->storeFile()));
    QVERIFY(written.isObject());
    QCOMPARE(written.object().value(settingname::kHomeField).toString(), kHome);
  }
};

int main(int argc, char** argv) {
  if (const int rc = test::runInPrivateMountNamespace(argc, argv); rc >= 0)
    return rc;
  QApplication app(argc, argv);
  SettingsFaultsTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "settingsfaults_test.moc"
