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
  // The encoding column holds TextEncoding as int, so the table needs no metatype for the enum.
  void decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("encoding");
    const QString ae = QString::fromUtf8("ä");
    // CR LF ends a line, and a single byte above 0x7F is read as a code page 1252 character.
    QTest::newRow("ansi, CR LF") << QByteArray("a\r\nb\xe4\r\n") << QStringList{"a", "b" + ae}
                                 << int(TextEncoding::Ansi);
    // LF and CR each end a line on their own as well.
    QTest::newRow("LF and CR mixed")
        << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"} << int(TextEncoding::Ansi);
    // Empty lines in the middle are kept, but a line end after the last line adds no empty line,
    // so four lines come back, not five.
    QTest::newRow("empty lines kept, last end adds none")
        << QByteArray("a\r\n\r\n\nb\n") << QStringList{"a", "", "", "b"} << int(TextEncoding::Ansi);
    // An empty file gives no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{} << int(TextEncoding::Ansi);
    // The mark is stripped and does not become part of the first line.
    QTest::newRow("utf-8 mark") << QByteArray(
                                       "\xEF\xBB\xBF"
                                       "b\xC3\xA4\r\n")
                                << QStringList{"b" + ae} << int(TextEncoding::Utf8Bom);
    // The length is given explicitly because the bytes contain zeros that would otherwise end the
    // literal.
    QTest::newRow("utf-16le mark") << QByteArray("\xFF\xFEx\0\r\0\n\0y\0", 10)
                                   << QStringList{"x", "y"} << int(TextEncoding::Utf16LeBom);
    QTest::newRow("utf-16be mark")
        << QByteArray("\xFE\xFF\0x\0\n", 6) << QStringList{"x"} << int(TextEncoding::Utf16BeBom);
    // Decoding follows code page 1252, not Latin-1, which is why this byte becomes the euro sign.
    QTest::newRow("euro in 1252") << QByteArray("\x80") << QStringList{QString(QChar(0x20AC))}
                                  << int(TextEncoding::Ansi);
    // Many tools write UTF-8 without a mark; the CUP format names UTF-8 as its encoding.
    QTest::newRow("utf-8 without mark, as other tools write it")
        << QByteArray(
               "H\xC3\xBCtten-\xC3\x84\n\xC5\x81\xC3\xB3"
               "d\xC5\xBA\n")
        << QStringList{QString::fromUtf8("Hütten-Ä"), QString::fromUtf8("Łódź")}
        << int(TextEncoding::Utf8);
    // One four-byte sequence gives one character outside the Basic Multilingual Plane, held as two
    // QChars.
    QTest::newRow("utf-8 without mark, four-byte emoji")
        << QByteArray("\xF0\x9F\x8F\x94") << QStringList{QString::fromUtf8("🏔")}
        << int(TextEncoding::Utf8);
    // Pure ASCII reads the same either way and is reported as Ansi, so it is written back without
    // a mark.
    QTest::newRow("plain ASCII stays code page")
        << QByteArray("abc\n") << QStringList{"abc"} << int(TextEncoding::Ansi);
    // Bytes that are not valid UTF-8 make the whole file 1252.
    QTest::newRow("1252 letters are no utf-8")
        << QByteArray("Sch\xE4nis \xC4") << QStringList{QString::fromUtf8("Schänis Ä")}
        << int(TextEncoding::Ansi);
    // A sequence cut short at the end sends the whole file to 1252, so even the complete first
    // pair is read as two 1252 characters.
    QTest::newRow("utf-8 cut short is 1252")
        << QByteArray("\xC3\xBC\xC3") << QStringList{QString::fromUtf8("Ã¼Ã")}
        << int(TextEncoding::Ansi);
    QTest::newRow("overlong form is 1252")
        << QByteArray("\xC0\xAF") << QStringList{QString::fromUtf8("À¯")}
        << int(TextEncoding::Ansi);
    QTest::newRow("encoded surrogate is 1252")
        << QByteArray("\xED\xA0\x80")
        << QStringList{QString::fromUtf8("í") + QChar(0xA0) + QChar(0x20AC)}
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
    // Invalid bytes after a UTF-8 mark still give one line rather than an error.
    QCOMPARE(decodeTextFile(QByteArray("\xEF\xBB\xBF"
                                       "a\xff\xfe"
                                       "b"))
                 .lines.size(),
             1);
    // With an odd byte count in UTF-16, the half character at the end is dropped.
    QCOMPARE(decodeTextFile(QByteArray("\xFF\xFEx\0y", 5)).lines, QStringList{"x"});
    QByteArray junk(4096, '\0');
    // The step of 37 is odd, so all 256 byte values occur within the 4096 bytes; whatever encoding
    // is chosen, at least one line must come back.
    for (int i = 0; i < junk.size(); ++i)
      junk[i] = char((i * 37) & 0xff);
    QVERIFY(!decodeTextFile(junk).lines.isEmpty());
    // A 100000-character line is kept whole, with no length limit.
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
    // The encoding read from the file is passed back so the mark survives the write.
    QVERIFY(writeTextFile(path, {"x", QString::fromUtf8("ü")}, read->encoding));
    // Every line, the last included, is written with CR LF.
    QCOMPARE(test::readFile(path), QByteArray("\xEF\xBB\xBF"
                                              "x\r\n\xC3\xBC\r\n"));
    // Only t.cup is left in the folder, so nothing written along the way stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.cup"});
    QCOMPARE(encodeTextFile({"a"}, TextEncoding::Utf16LeBom), QByteArray("\xFF\xFE"
                                                                         "a\0\r\0\n\0",
                                                                         8));
    // The literal is read as UTF-8; characters outside 1252 are substituted as in
    // codePageSubstitutes, one by its base letter and one by "?".
    QCOMPARE(encodeTextFile({"\xc5\x81x\xd0\x96"}, TextEncoding::Ansi), QByteArray("Lx?\r\n"));
  }

  // A file read as UTF-8 without a mark is written back so, a code page file in the code page.
  void keepsTheEncodingRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("utf-8 without mark") << QByteArray(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA\r\n");
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF\xC5\x81\r\n");
    QTest::newRow("utf-16le") << QByteArray("\xFF\xFE\x41\x01\r\0\n\0", 8);
    QTest::newRow("1252") << QByteArray("Sch\xE4nis\r\n");
  }
  // Reading then writing must give back the same bytes, so both the encoding choice and the CR LF
  // line ends survive the round trip.
  void keepsTheEncodingRead() {
    QFETCH(QByteArray, bytes);
    const TextFile file = decodeTextFile(bytes);
    QCOMPARE(encodeTextFile(file.lines, file.encoding), bytes);
  }

  // A plain file stands where the folder should be, so the write must fail.
  void failedWriteIsReported() {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("plain");
    test::writeFile(notAFolder, "old");
    QString error;
    QVERIFY(!writeTextFile(notAFolder + "/t.cup", {"new"}, TextEncoding::Ansi, &error));
    // The failure comes with a non-empty message through the optional error argument.
    QVERIFY(!error.isEmpty());
    // The file in the way is left as it was.
    QCOMPARE(test::readFile(notAFolder), QByteArray("old"));
  }

  void missingFileReadsAsNothing() {
    // An empty path reads as nothing rather than as an error.
    QVERIFY(!readTextFile(QString()));
    QVERIFY(!readTextFile("/nonexistent/file.cup"));
    QTemporaryDir dir;
    QVERIFY(!readTextFile(dir.path()));  // a folder is not a file
  }

  // Each row is checked twice: by toAnsi and by encoding then decoding.
  void codePageSubstitutes_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Characters the code page holds, such as Å and €, pass unchanged.
    QTest::newRow("kept") << QString::fromUtf8("Ångström €") << QString::fromUtf8("Ångström €");
    // Letters with a diacritic 1252 lacks fall back to their base letter.
    QTest::newRow("base letter") << QString::fromUtf8("Ştefan Čech") << "Stefan Cech";
    // Characters with no Latin base letter become "?".
    QTest::newRow("no base letter") << QString::fromUtf8("Ъ 東 Ω") << "? ? ?";
    // Stroked letters have no decomposition but still get a base letter, while ó stays because
    // 1252 has it.
    QTest::newRow("stroked letters") << QString::fromUtf8("Łódź Ħal Đakovo ıŧ ŁĐĦŦ")
                                     << QString::fromUtf8("Lódz Hal Dakovo it LDHT");
    QTest::newRow("o with stroke is in the code page")
        << QString::fromUtf8("Ørsted ø") << QString::fromUtf8("Ørsted ø");
    // Letters with two marks are reduced only as far as needed: ằ becomes a, but Ǖ keeps its
    // diaeresis as Ü.
    QTest::newRow("decomposed twice") << QString::fromUtf8("ằ Ǖ ǿ") << QString::fromUtf8("a Ü ø");
    QTest::newRow("Czech, í and Ž in the code page")
        << QString::fromUtf8("Říčany Žďár") << QString::fromUtf8("Rícany Ždár");
    // The two QChars of one character give one "?", not two.
    QTest::newRow("an emoji is one character") << QString::fromUtf8("a🏔b") << "a?b";
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << "?";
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
