// The settings store: key and value semantics over the JSON files of the user's config folder.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "settings/registryedit.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::readFile;
using vantari::test::writeFile;

namespace {

// The key ends with a backslash. Under the current-user root it maps to
// config/Korvatek/Vantari.json: the "Software" part names no folder, and the last part becomes the
// file name.
const QString kKey = QStringLiteral("Software\\Korvatek\\Vantari\\");

// Chooses which typed read readsOfStoredValues performs. It travels through the data table as an
// int.
enum class Read { String, Integer, Boolean, DateTime };

}  // namespace

class RegistryEditTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> home;
  // Reassigned to a default object and set up again in init, so no state carries over between
  // tests.
  TRegistryEdit reg;

  QString config() const { return home->path() + QStringLiteral("/config"); }
  QString storeFile() const { return config() + QStringLiteral("/Korvatek/Vantari.json"); }
  // A missing or unparsable file gives an empty object here, not a failure.
  QJsonObject stored() const { return QJsonDocument::fromJson(readFile(storeFile())).object(); }
  void store(const QByteArray& json) { writeFile(storeFile(), json); }

 private Q_SLOTS:
  // Each test gets a fresh temporary home. Both XDG variables are set before the store is used, so
  // the current-user root writes under home/config and the local-machine root under home/etc,
  // never in the real user folders.
  void init() {
    home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config().toUtf8());
    qputenv("XDG_CONFIG_DIRS", (home->path() + QStringLiteral("/etc:/etc/xdg")).toUtf8());
    reg = TRegistryEdit();
    reg.RegKey = kKey;
    reg.setRootKey(TRootKey::rkCurrentUser);
  }
  // Removes the temporary home with everything the test wrote.
  void cleanup() { home.reset(); }

  // With no store file, every read returns the caller's default.
  void missingKeyGivesTheCallersDefaults() {
    QCOMPARE(reg.ReadString("CupFile", ""), QString());
    QCOMPARE(reg.ReadString("Glider", "-1"), QString("-1"));
    QCOMPARE(reg.ReadInteger("DarkMode", 7), 7);
    QCOMPARE(reg.ReadBoolean("DarkMode", true), true);
    QCOMPARE(reg.ReadDateTime("When", 2.5), 2.5);
    QVERIFY(!reg.DataValueExists("CupFile"));
    QVERIFY(!reg.KeyExists(kKey));
    QVERIFY(!QFile::exists(storeFile()));  // reads never create the key
  }

  // Each type has its own JSON form: text as a string, an integer as a number, a boolean as the
  // number 1, and a date-time as an object holding a base64 "binary" string.
  void firstWriteCreatesTheKeyWithTypedValues() {
    reg.WriteString("CupFile", "/data/a b.cup");
    reg.WriteInteger("Count", -5);
    reg.WriteBoolean("DarkMode", true);
    reg.WriteDateTime("When", 45000.25);
    const QJsonObject o = stored();
    QCOMPARE(o.value("CupFile").toString(), QString("/data/a b.cup"));
    QCOMPARE(o.value("Count").toDouble(), -5.0);
    QCOMPARE(o.value("DarkMode").toDouble(), 1.0);
    QVERIFY(o.value("When").toObject().value("binary").isString());
    QVERIFY(reg.KeyExists(kKey));
    QVERIFY(reg.KeyExists("Software\\Korvatek"));  // a parent key
    QCOMPARE(reg.ReadString("CupFile", "x"), QString("/data/a b.cup"));
    QCOMPARE(reg.ReadInteger("Count", 0), -5);
    QCOMPARE(reg.ReadBoolean("DarkMode", false), true);
    QCOMPARE(reg.ReadDateTime("When", 0), 45000.25);
    // Written by temporary file and rename: nothing else is left in the folder.
    QCOMPARE(QDir(config() + "/Korvatek").entryList(QDir::Files), QStringList{"Vantari.json"});
  }

  // An empty string is stored as a value, so it shadows the read's default.
  void emptyStringIsAPresentValue() {
    reg.WriteString("HomeField", "");
    QVERIFY(reg.DataValueExists("HomeField"));
    QCOMPARE(reg.ReadString("HomeField", "default"), QString());
  }

  // A missing value while the key exists: empty text for a string read, whatever the default;
  // the store's error for the other reads.
  void missingValueInAnExistingKey() {
    // The write creates the key, so these reads see an existing key with a missing value rather
    // than a missing key.
    reg.WriteString("CupFile", "x");
    QCOMPARE(reg.ReadString("Glider", "-1"), QString());
    QVERIFY_THROWS_EXCEPTION(RegistryError, reg.ReadInteger("DarkMode", 0));
    QVERIFY_THROWS_EXCEPTION(RegistryError, reg.ReadBoolean("DarkMode", false));
    QVERIFY_THROWS_EXCEPTION(RegistryError, reg.ReadDateTime("When", 0));
  }

  // Each row gives the file contents, the read to make, whether it throws, and the value expected.
  // A read of the wrong JSON type throws, even a string read of a number. Integers cover the
  // unsigned 32-bit range: 4294967295 reads as -1, and 4294967296 throws. For a boolean, any
  // number other than 0 is true, as 2 shows.
  void readsOfStoredValues_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QVariant>("expected");
    const int s = int(Read::String), i = int(Read::Integer), b = int(Read::Boolean),
              d = int(Read::DateTime);
    QTest::newRow("string") << QByteArray("{\"V\": \"abc\"}") << s << false << QVariant("abc");
    QTest::newRow("string of integer") << QByteArray("{\"V\": 1}") << s << true << QVariant();
    QTest::newRow("string of binary")
        << QByteArray("{\"V\": {\"binary\": \"AAAAAAAAAAA=\"}}") << s << true << QVariant();
    QTest::newRow("string of true") << QByteArray("{\"V\": true}") << s << true << QVariant();
    QTest::newRow("integer") << QByteArray("{\"V\": 123}") << i << false << QVariant(123);
    // The minimum int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int.
    QTest::newRow("integer negative")
        << QByteArray("{\"V\": -2147483648}") << i << false << QVariant(-2147483647 - 1);
    QTest::newRow("integer unsigned wraps")
        << QByteArray("{\"V\": 4294967295}") << i << false << QVariant(-1);
    QTest::newRow("integer too big")
        << QByteArray("{\"V\": 4294967296}") << i << true << QVariant();
    QTest::newRow("integer fraction") << QByteArray("{\"V\": 1.5}") << i << true << QVariant();
    QTest::newRow("integer of string") << QByteArray("{\"V\": \"1\"}") << i << true << QVariant();
    QTest::newRow("boolean 0") << QByteArray("{\"V\": 0}") << b << false << QVariant(false);
    QTest::newRow("boolean 2") << QByteArray("{\"V\": 2}") << b << false << QVariant(true);
    QTest::newRow("boolean of string") << QByteArray("{\"V\": \"1\"}") << b << true << QVariant();
    QTest::newRow("datetime 8 bytes")
        << QByteArray("{\"V\": {\"binary\": \"AAAAAAAA8D8=\"}}") << d << false << QVariant(1.0);
    QTest::newRow("datetime 4 bytes")
        << QByteArray("{\"V\": {\"binary\": \"AAAAAA==\"}}") << d << true << QVariant();
    QTest::newRow("datetime bad base64")
        << QByteArray("{\"V\": {\"binary\": \"*\"}}") << d << true << QVariant();
    QTest::newRow("datetime of integer") << QByteArray("{\"V\": 1}") << d << true << QVariant();
  }
  void readsOfStoredValues() {
    QFETCH(QByteArray, json);
    QFETCH(int, read);
    QFETCH(bool, throws);
    QFETCH(QVariant, expected);
    store(json);
    // The read is wrapped in a function so the same call can either run under the exception check
    // or be compared. The final return is reached only for a value outside the enum.
    const std::function<QVariant()> op = [&]() -> QVariant {
      switch (Read(read)) {
        case Read::String:
          return reg.ReadString("V", "default");
        case Read::Integer:
          return reg.ReadInteger("V", 99);
        case Read::Boolean:
          return reg.ReadBoolean("V", false);
        case Read::DateTime:
          return reg.ReadDateTime("V", 0);
      }
      return {};
    };
    if (throws) {
      QVERIFY_THROWS_EXCEPTION(RegistryError, op());
    } else {
      QCOMPARE(op(), expected);
    }
  }

  // Nothing is cached between operations: a read sees the file as rewritten behind the object, and
  // a write changes one value while keeping the others, such as "Other".
  void everyOperationSeesTheStoreAsItIsNow() {
    reg.WriteString("CupFile", "one");
    store("{\"CupFile\": \"two\", \"Other\": \"kept\"}");
    QCOMPARE(reg.ReadString("CupFile", ""), QString("two"));
    reg.WriteString("CupFile", "three");
    QCOMPARE(stored().value("Other").toString(), QString("kept"));  // other values survive
  }

  void corruptStoreIsKeptAsideAndReadsAsMissing_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The explicit length of 25 keeps the bytes after the embedded zero, which the C-string
    // constructor would drop.
    QTest::newRow("junk") << QByteArray("{\"CupFile\": \"a\"\x00\xff garbage", 25);
    QTest::newRow("truncated") << QByteArray("{\"CupFile\": \"a");
    QTest::newRow("array") << QByteArray("[\"CupFile\"]");
    QTest::newRow("empty") << QByteArray();
  }
  // A corrupt file is renamed to the same name with ".bad" added, and a read then treats the key
  // as missing. The next write starts a new file holding only the new value and leaves the ".bad"
  // copy as it was.
  void corruptStoreIsKeptAsideAndReadsAsMissing() {
    QFETCH(QByteArray, bytes);
    store(bytes);
    QCOMPARE(reg.ReadString("Glider", "-1"), QString("-1"));  // missing key, not missing value
    QCOMPARE(readFile(storeFile() + ".bad"), bytes);
    QVERIFY(!QFile::exists(storeFile()));
    reg.WriteString("CupFile", "new");
    QCOMPARE(stored(), (QJsonObject{{"CupFile", "new"}}));
    QCOMPARE(readFile(storeFile() + ".bad"), bytes);
  }

  // A folder stands where the key file belongs. A read falls back to the default, and the write
  // throws without touching the folder.
  void unopenableKeyFileFailsWritesAndReadsAsMissing() {
    QVERIFY(QDir().mkpath(storeFile()));  // a folder where the key file belongs
    QCOMPARE(reg.ReadString("CupFile", "d"), QString("d"));
    QVERIFY_THROWS_EXCEPTION(RegistryError, reg.WriteString("CupFile", "x"));
    QVERIFY(QFileInfo(storeFile()).isDir());
  }

  // A file stands where the key's folder belongs. The write throws and leaves that file's bytes
  // unchanged.
  void writeThatCannotCreateTheKeyRaises() {
    writeFile(config() + "/Korvatek", "a file where the folder belongs");
    QVERIFY_THROWS_EXCEPTION(RegistryError, reg.WriteString("CupFile", "x"));
    QCOMPARE(readFile(config() + "/Korvatek"), QByteArray("a file where the folder belongs"));
  }

  // Only the current-user and local-machine roots map to folders. Every other root refuses writes
  // and reads as missing.
  void roots_data() {
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("folder");  // relative to the test home; empty: cannot be opened
    QTest::newRow("current user") << int(TRootKey::rkCurrentUser) << QString("config");
    QTest::newRow("local machine") << int(TRootKey::rkLocalMachine) << QString("etc");
    QTest::newRow("all users") << int(TRootKey::rkAllUsers) << QString();
    QTest::newRow("classes root") << int(TRootKey::rkClassesRoot) << QString();
    QTest::newRow("current config") << int(TRootKey::rkCurrentConfig) << QString();
    QTest::newRow("dyn data") << int(TRootKey::rkDynData) << QString();
  }
  void roots() {
    QFETCH(int, root);
    QFETCH(QString, folder);
    reg.setRootKey(TRootKey(root));
    QCOMPARE(reg.RootKey(), TRootKey(root));
    if (folder.isEmpty()) {
      QVERIFY_THROWS_EXCEPTION(RegistryError, reg.WriteString("CupFile", "x"));
      QCOMPARE(reg.ReadString("CupFile", "d"), QString("d"));
      QVERIFY(!reg.KeyExists(kKey));
      // A failed write leaves nothing at all in the home, not even the config folder.
      QCOMPARE(QDir(home->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
               QStringList());
    } else {
      reg.WriteString("CupFile", "x");
      QVERIFY(QFile::exists(home->path() + "/" + folder + "/Korvatek/Vantari.json"));
      QCOMPARE(reg.ReadString("CupFile", "d"), QString("x"));
    }
  }

  // A new object's root is rkAllUsers, which cannot be opened. Until setRootKey is called, reads
  // give the default and writes throw.
  void noRootBeforeItIsChosen() {
    TRegistryEdit fresh;
    fresh.RegKey = kKey;
    QCOMPARE(fresh.RootKey(), TRootKey::rkAllUsers);
    QCOMPARE(fresh.ReadString("CupFile", "d"), QString("d"));
    QVERIFY_THROWS_EXCEPTION(RegistryError, fresh.WriteString("CupFile", "x"));
  }

  // A key path must start with "Software" and name at least one part after it. Paths with "..", an
  // empty part or a slash inside a part are refused, and so is an empty key.
  void keyPathsOutsideTheStoreCannotBeOpened_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("no Software part") << QString("Korvatek\\Vantari\\");
    QTest::newRow("Software alone") << QString("Software\\");
    QTest::newRow("dot dot") << QString("Software\\..\\..\\escape\\");
    QTest::newRow("empty part") << QString("Software\\\\Vantari\\");
    QTest::newRow("slash") << QString("Software\\a/../../b\\");
    QTest::newRow("empty") << QString();
  }
  void keyPathsOutsideTheStoreCannotBeOpened() {
    QFETCH(QString, key);
    reg.RegKey = key;
    QVERIFY_THROWS_EXCEPTION(RegistryError, reg.WriteString("CupFile", "x"));
    QCOMPARE(reg.ReadString("CupFile", "d"), QString("d"));
    QVERIFY(!reg.KeyExists(key));
    QVERIFY(!reg.DeleteKey(key));
    // None of these refused paths may create any file or folder.
    QCOMPARE(QDir(home->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }

  // Leading and trailing backslashes are trimmed, so both spellings name the same file.
  void keyPathWithoutLeadingOrTrailingBackslashIsTheSameKey() {
    reg.WriteString("CupFile", "x");
    reg.RegKey = "\\Software\\Korvatek\\Vantari";
    QCOMPARE(reg.ReadString("CupFile", ""), QString("x"));
  }

  // DeleteDataValue and DeleteKey return false when there is nothing to delete, whether the key or
  // the value is missing.
  void deletingValuesAndKeys() {
    QVERIFY(!reg.DeleteDataValue("CupFile"));  // no key
    reg.WriteString("CupFile", "x");
    reg.WriteString("HomeField", "y");
    QVERIFY(reg.DeleteDataValue("CupFile"));
    QVERIFY(!reg.DeleteDataValue("CupFile"));
    QVERIFY(!reg.DataValueExists("CupFile"));
    QVERIFY(reg.DataValueExists("HomeField"));

    // Keys are named from the root, not from RegKey.
    QVERIFY(reg.KeyExists(kKey));
    QVERIFY(reg.DeleteKey(kKey));
    QVERIFY(!reg.KeyExists(kKey));
    QVERIFY(!reg.DeleteKey(kKey));
    QCOMPARE(reg.ReadString("Glider", "-1"), QString("-1"));
    QVERIFY(!reg.DeleteKey("Software\\Korvatek\\Other"));  // no such key
    QVERIFY(reg.DeleteKey("Software\\Korvatek"));          // now empty
    QVERIFY(!reg.KeyExists("Software\\Korvatek"));
    // Deleting the top key under "Software" leaves the root folder itself in place.
    QVERIFY(QDir(config()).exists());
  }

  // A key is deleted with every key below it, however deep; keys beside it stay.
  void deleteKeyTakesTheKeysBelowIt() {
    reg.WriteString("CupFile", "x");
    // The copy keeps the root chosen in init, so only RegKey has to change.
    TRegistryEdit deeper = reg;
    deeper.RegKey = "Software\\Korvatek\\Vantari\\Sub\\Deeper";
    deeper.WriteString("v", "1");
    TRegistryEdit beside = reg;
    beside.RegKey = "Software\\Other";
    beside.WriteString("v", "2");

    QVERIFY(reg.DeleteKey("Software\\Korvatek"));
    QVERIFY(!reg.KeyExists("Software\\Korvatek"));
    QVERIFY(!reg.KeyExists(kKey));
    QVERIFY(!reg.KeyExists("Software\\Korvatek\\Vantari\\Sub\\Deeper"));
    QCOMPARE(reg.ReadString("CupFile", "gone"), QString("gone"));
    // Deleting the key removes its folder along with every file below it.
    QVERIFY(!QDir(config() + "/Korvatek").exists());
    QCOMPARE(beside.ReadString("v", ""), QString("2"));
  }
};

// Starts a console application: the store needs no widgets.
QTEST_GUILESS_MAIN(RegistryEditTest)
#include "registryedit_test.moc"
