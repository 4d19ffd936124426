// Decoding and splitting of the program's text files, and writing them back.
#include <QTemporaryDir>
#include <QtTest>

#include "core/codepage.h"
#include "core/textfile.h"
#include "support/testfiles.h"

using namespace vantari;

class TextFileTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("encoding");
    const QString ae = QString::fromUtf8("ä");
    QTest::newRow("ansi, CR LF") << QByteArray("a\r\nb\xe4\r\n") << QStringList{"a", "b" + ae}
                                 << int(TextEncoding::Ansi);
    QTest::newRow("LF and CR mixed")
        << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"} << int(TextEncoding::Ansi);
    QTest::newRow("empty lines kept, last end adds none")
        << QByteArray("a\r\n\r\n\nb\n") << QStringList{"a", "", "", "b"} << int(TextEncoding::Ansi);
    QTest::newRow("empty file") << QByteArray() << QStringList{} << int(TextEncoding::Ansi);
    QTest::newRow("utf-8 mark") << QByteArray(
                                       "\xEF\xBB\xBF"
                                       "b\xC3\xA4\r\n")
                                << QStringList{"b" + ae} << int(TextEncoding::Utf8Bom);
    QTest::newRow("utf-16le mark") << QByteArray("\xFF\xFEx\0\r\0\n\0y\0", 10)
                                   << QStringList{"x", "y"} << int(TextEncoding::Utf16LeBom);
    QTest::newRow("utf-16be mark")
        << QByteArray("\xFE\xFF\0x\0\n", 6) << QStringList{"x"} << int(TextEncoding::Utf16BeBom);
    QTest::newRow("euro in 1252") << QByteArray("\x80") << QStringList{QString(QChar(0x20AC))}
                                  << int(TextEncoding::Ansi);
  }
  void decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(int, encoding);
    const TextFile f = decodeTextFile(bytes);
    QCOMPARE(f.lines, lines);
    QCOMPARE(int(f.encoding), encoding);
  }

  // Broken input still decodes to something without crashing.
  void brokenInputDecodes() {
    QCOMPARE(decodeTextFile(QByteArray("\xEF\xBB\xBF"
                                       "a\xff\xfe"
                                       "b"))
                 .lines.size(),
             1);
    QCOMPARE(decodeTextFile(QByteArray("\xFF\xFEx\0y", 5)).lines, QStringList{"x"});
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
      junk[i] = char((i * 37) & 0xff);
    QVERIFY(!decodeTextFile(junk).lines.isEmpty());
    QCOMPARE(decodeTextFile(QByteArray(100000, 'x')).lines.constFirst().size(), 100000);
  }

  void writesThroughTemporaryFileInEncodingRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cup");
    test::writeFile(path,
                    "\xEF\xBB\xBF"
                    "old\n");
    const auto read = readTextFile(path);
    QVERIFY(read);
    QVERIFY(writeTextFile(path, {"x", QString::fromUtf8("ü")}, read->encoding));
    QCOMPARE(test::readFile(path), QByteArray("\xEF\xBB\xBF"
                                              "x\r\n\xC3\xBC\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.cup"});
    QCOMPARE(encodeTextFile({"a"}, TextEncoding::Utf16LeBom), QByteArray("\xFF\xFE"
                                                                         "a\0\r\0\n\0",
                                                                         8));
    QCOMPARE(encodeTextFile({"\xc5\x81x"}, TextEncoding::Ansi), QByteArray("?x\r\n"));
  }

  void failedWriteIsReported() {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("plain");
    test::writeFile(notAFolder, "old");
    QString error;
    QVERIFY(!writeTextFile(notAFolder + "/t.cup", {"new"}, TextEncoding::Ansi, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(test::readFile(notAFolder), QByteArray("old"));
  }

  void missingFileReadsAsNothing() {
    QVERIFY(!readTextFile(QString()));
    QVERIFY(!readTextFile("/nonexistent/file.cup"));
    QTemporaryDir dir;
    QVERIFY(!readTextFile(dir.path()));  // a folder is not a file
  }

  void codePageSubstitutes_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("kept") << QString::fromUtf8("Ångström €") << QString::fromUtf8("Ångström €");
    QTest::newRow("base letter") << QString::fromUtf8("Ştefan Čech") << "Stefan Cech";
    QTest::newRow("no base letter") << QString::fromUtf8("Łeba 東") << "?eba ?";
  }
  void codePageSubstitutes() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(codepage::toAnsi(in), out);
    QCOMPARE(codepage::decode(codepage::encode(in)), out);
  }
};

QTEST_MAIN(TextFileTest)
#include "textfile_test.moc"
