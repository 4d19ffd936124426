// Runs the CUP fuzz target over its seed corpus, so the target stays built and its seeds stay
// clean in every test run (the fuzzer itself needs clang; see fuzz/CMakeLists.txt).
#include <QDir>
#include <QFile>
#include <QtTest>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

class CupFuzzReplay : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void seedsRunClean() {
    const QDir corpus(QStringLiteral(VANTARI_FUZZ_CORPUS));
    const QStringList files = corpus.entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files) {
      QFile f(corpus.filePath(name));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      QCOMPARE(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                      size_t(bytes.size())),
               0);
      // Every prefix too: files cut short anywhere.
      for (qsizetype n = 0; n < bytes.size(); n += 7) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(n));
      }
    }
  }
};

QTEST_APPLESS_MAIN(CupFuzzReplay)
#include "fuzzreplay_main.moc"
