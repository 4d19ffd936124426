// Where the program finds its own files: beside itself, else in ../share/vantari/.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/programfolder.h"
#include "support/testfiles.h"

using namespace vantari;

// Each row builds a folder tree under a fresh temporary root and names the folder that
// programFilesDir returns for <root>/usr/bin. A file beside the program wins over an installed
// copy. The share folder is chosen only when it holds something. Otherwise the result falls back
// to bin/.
class ProgramFolderTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lookup_data() {
    QTest::addColumn<QStringList>("files");  // below <root>/usr; a name ending in / is a folder
    QTest::addColumn<QString>("found");      // below <root>/usr
    QTest::newRow("help file beside the program (build folder)")
        << QStringList{"bin/Vantari.chm", "share/vantari/Vantari.chm"} << "bin/";
    QTest::newRow("icons beside the program") << QStringList{"bin/icons/"} << "bin/";
    QTest::newRow("installed") << QStringList{"share/vantari/Vantari.chm"} << "share/vantari/";
    QTest::newRow("installed icons only")
        << QStringList{"share/vantari/icons/"} << "share/vantari/";
    // share/vantari/ exists but is empty, so it is not taken and the lookup stays beside the
    // program.
    QTest::newRow("an empty share folder is passed over")
        << QStringList{"share/vantari/"} << "bin/";
    QTest::newRow("nothing anywhere: beside the program") << QStringList{} << "bin/";
  }
  void lookup() {
    QFETCH(QStringList, files);
    QFETCH(QString, found);
    QTemporaryDir root;
    const QString usr = root.path() + "/usr/";
    QVERIFY(QDir().mkpath(usr + "bin"));
    // Entries ending in / become folders. All other entries become small files, since only their
    // presence matters.
    for (const QString& f : files) {
      if (f.endsWith('/'))
        QVERIFY(QDir().mkpath(usr + f));
      else
        test::writeFile(usr + f, "ITSF");
    }
    // The result is checked with and without a trailing slash on the program folder, and both must
    // give the same path ending in a slash.
    QCOMPARE(programFilesDir(usr + "bin"), usr + found);
    QCOMPARE(programFilesDir(usr + "bin/"), usr + found);
  }
};

QTEST_GUILESS_MAIN(ProgramFolderTest)
#include "programfolder_test.moc"
