// Help files found damaged by the fuzzer (fuzz/corpus/help/damaged-*.chm): the help window
// refuses them with its message instead of ending the program when a page is read.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/chmfile.h"
#include "platform/helpwindow.h"
#include "support/testfiles.h"

using namespace vantari;

class DamagedHelpTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void damagedFileIsRefused_data() {
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(VANTARI_HELP_CORPUS));
    const QStringList files = corpus.entryList({"damaged-*.chm"}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files)
      QTest::newRow(qPrintable(name)) << corpus.filePath(name);
  }
  void damagedFileIsRefused() {
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QString file = dir.path() + "/Vantari.chm";
    QVERIFY(QFile::copy(path, file));
    QVERIFY(!ChmFile::open(file));
    HelpWindow window;
    QString error;
    QVERIFY(!window.showTopic(file, 1001, &error));
    QCOMPARE(error, QString("The help file Vantari.chm cannot be read."));
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(DamagedHelpTest)
#include "damagedhelp_test.moc"
