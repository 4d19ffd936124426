// Round trips through the files of other instruments: the pilot's selection written by the
// task writers (.xctsk version 1, the QR text, .tsk, the stand-alone CUP file), read back by the
// readers and matched to the same turnpoints gives the same selection.
#include <QTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "exchange/cuptaskreader.h"
#include "exchange/cupwriter.h"
#include "exchange/exchangereader.h"
#include "exchange/selectiontask.h"
#include "exchange/tskwriter.h"
#include "exchange/xctskreader.h"
#include "exchange/xctskwriter.h"
#include "support/testfiles.h"
#include "taskimport/taskmatch.h"

using namespace vantari;

namespace {

QStringList sampleCupLines() {
  const std::optional<TextFile> file = readTextFile(test::samplePath("SouthGermany.cup"));
  return file ? normaliseCupLines(file->lines) : QStringList();
}

}  // namespace

class RoundTripTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void sameSelectionBack_data() {
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("home");
    // A name with a comma, one with a letter outside ASCII, an unquoted name; take-off and
    // landing the home field, as NEW Task makes them.
    const QString home = QStringLiteral("HAHNWE, Hahnweide, Kirchheim");
    QTest::newRow("home field task")
        << QStringList{home + " TAKE OFF",      home + " START",
                       "KLIPPE, Klippeneck",    QString::fromUtf8("ULMMUE, Ulm M\xC3\xBCnster"),
                       "GIENGE, Giengen Brenz", home + " FINISH",
                       home + " LANDING"}
        << home;
    // Start and finish away from the home field.
    QTest::newRow("start and finish elsewhere")
        << QStringList{home + " TAKE OFF", "AALENH, Aalen-Heidenheim START", "BOPFIN, Bopfingen",
                       "LAICHI, Laichingen FINISH", home + " LANDING"}
        << home;
  }
  void sameSelectionBack() {
    QFETCH(QStringList, selection);
    QFETCH(QString, home);
    const QStringList cupLines = sampleCupLines();
    const SelectionTaskOutcome outcome = selectionTask(selection, cupLines);
    QVERIFY2(outcome.task, qPrintable(outcome.problem));
    const ExchangeTask task = outcome.task->exchangeTask();

    QList<std::pair<QString, ExchangeRead>> reads;
    reads.append({".xctsk v1", readXctskJson(xctskFile(task), "t.xctsk")});
    reads.append({"QR text", readXctskText(xctskQrText(task), "qr")});
    reads.append({"QR text with take-off", readXctskText(xctskQrText(task, {}, true), "qr")});
    reads.append({".tsk", readExchangeTask(tskFile(task), ExchangeFileKind::Tsk, "t.tsk")});
    // The stand-alone CUP file as a file: written, read back as lines, its one task chosen.
    const QByteArray cupFile =
        encodeTextFile(standaloneCupLines(cupLines, *outcome.task, selection), TextEncoding::Ansi);
    const QStringList fileLines = decodeTextFile(cupFile).lines;
    QCOMPARE(cupTaskChoices(fileLines).size(), 1);
    reads.append({"stand-alone CUP", readCupTask(fileLines, 0, "task.cup")});

    for (const auto& [format, read] : reads) {
      QVERIFY2(read.task, qPrintable(format + ": " + read.error));
      const TaskImport imported = importTask(*read.task, cupLines, home);
      QVERIFY2(imported.missing.isEmpty(), qPrintable(format));
      QVERIFY2(imported.byPosition.isEmpty(), qPrintable(format));
      QCOMPARE(imported.selection, selection);
    }
  }
};

QTEST_APPLESS_MAIN(RoundTripTest)
#include "roundtrip_test.moc"
