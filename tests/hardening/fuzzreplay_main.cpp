// Runs a fuzz target over its seed corpus (fuzz/corpus/<target>), every seed whole and cut short
// at every seventh byte, so the target stays built and its seeds, and the findings kept among
// them, stay clean in every test run. The fuzzer itself needs clang (scripts/fuzz).
#include <QDir>
#include <QFile>
#include <QtTest>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

class FuzzReplay : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void seedsRunClean_data() {
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(VANTARI_FUZZ_CORPUS));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), VANTARI_FUZZ_CORPUS);
    for (const QString& name : files)
      QTest::newRow(qPrintable(name)) << corpus.filePath(name);
  }
  void seedsRunClean() {
    QFETCH(QString, path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    QCOMPARE(LLVMFuzzerTestOneInput(data, size_t(bytes.size())), 0);
    for (qsizetype n = 0; n < bytes.size(); n += 7)
      LLVMFuzzerTestOneInput(data, size_t(n));
  }
};

QTEST_GUILESS_MAIN(FuzzReplay)
#include "fuzzreplay_main.moc"
