// Which CUP file a command line asks to open.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "cup/cupcommandline.h"
#include "support/testfiles.h"

using namespace vantari;

// The temporary folder lives as long as the test object, so the files made in initTestCase exist
// for every row.
class CupCommandLineTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private Q_SLOTS:
  // File contents do not matter here; a folder named like a CUP file and a file named with the
  // reset code check that existing alone is not enough.
  void initTestCase() {
    test::writeFile(dir.path() + "/task.cup", "name,code\r\n");
    test::writeFile(dir.path() + "/with blank.CUP", "name,code\r\n");
    test::writeFile(dir.path() + "/K7W2Q@CLEAN", "not a CUP file\r\n");
    QVERIFY(QDir(dir.path()).mkdir("folder.cup"));
  }

  void firstArgumentNamingAFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("opened");  // relative to the folder; empty: nothing
    QTest::newRow("no arguments") << QStringList{} << "";
    QTest::newRow("absolute path") << QStringList{dir.path() + "/task.cup"} << "task.cup";
    QTest::newRow("relative path") << QStringList{"task.cup"} << "task.cup";
    // The result is a cleaned absolute path, so "." and ".." are resolved before the comparison.
    QTest::newRow("dotted path") << QStringList{"./folder.cup/../task.cup"} << "task.cup";
    QTest::newRow("blank in the name") << QStringList{"with blank.CUP"} << "with blank.CUP";
    QTest::newRow("further arguments ignored") << QStringList{"task.cup", "other"} << "task.cup";
    QTest::newRow("only the first argument counts") << QStringList{"other", "task.cup"} << "";
    QTest::newRow("missing file") << QStringList{"gone.cup"} << "";
    QTest::newRow("folder") << QStringList{"folder.cup"} << "";
    QTest::newRow("empty argument") << QStringList{""} << "";
    // The argument is refused even though a file of that name exists.
    QTest::newRow("reset code, even as a file") << QStringList{"K7W2Q@CLEAN"} << "";
  }
  void firstArgumentNamingAFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, opened);
    // Relative arguments are resolved against the folder passed in, not the current directory, and
    // a refused argument gives a null QString.
    QCOMPARE(commandLineCupFile(arguments, dir.path()),
             opened.isEmpty() ? QString() : dir.path() + "/" + opened);
  }
};

QTEST_GUILESS_MAIN(CupCommandLineTest)
#include "cupcommandline_test.moc"
