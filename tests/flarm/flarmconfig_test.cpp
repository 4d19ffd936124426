// Composing FLARMCFG.TXT byte for byte, accent replacement, writing it through a temporary file,
// reading it back by a name matched without regard to case, and the check window's marks.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "flarm/accchar.h"
#include "flarm/flarmconfig.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::fixturePath;
using vantari::test::readFile;
using vantari::test::writeFile;

// Registers FlarmDeclaration with Qt's meta-type system, which QTest needs before it can be used
// as a data column type in composesByteExactFiles_data.
Q_DECLARE_METATYPE(vantari::FlarmDeclaration)

namespace {

// The declaration as an untouched form holds it. The three placeholder texts keep their leading
// blank, because checkPrefixes marks exactly these texts with "CHECK IT!".
FlarmDeclaration untouched() {
  return {" No Pilot Name", "", " No Callsign", "", " No Competition ID", ""};
}

// The turnpoint lines every composing test needs. A missing fixture aborts the whole run with
// qFatal rather than failing one case.
QStringList fixtureCupLines() {
  std::optional<TextFile> file = readTextFile(fixturePath("flarmtask.cup"));
  if (!file)
    qFatal("flarmtask.cup missing");
  return normaliseCupLines(file->lines);
}

// Entries as the pilot's selection holds them.
const QString kHahnTakeOff = "HAHNWE, Hahnweide  Kirchheim TAKE OFF";
// Entries keep the cup code, a comma and the name, spaced exactly as in the fixture lines.
const QString kHahnStart = "HAHNWE, Hahnweide  Kirchheim START";
const QString kHahnFinish = "HAHNWE, Hahnweide  Kirchheim FINISH";
const QString kHahnLanding = "HAHNWE, Hahnweide  Kirchheim LANDING";

// Puts the turnpoints between take-off and start, and before finish and landing, so n turnpoints
// give n + 4 entries. For example, around({"TECK, Teck"}) has 5 entries and composes 7 + 5 = 12
// lines.
QStringList around(const QStringList& turnpoints) {
  return QStringList{kHahnTakeOff, kHahnStart} + turnpoints +
         QStringList{kHahnFinish, kHahnLanding};
}

// The lines read back from a card, or a mark that nothing could be read. The card's file names
// are listed here as the platform lists them.
QStringList readBack(const QString& root) {
  // Hidden and system files are listed too, sorted by name, so the name search sees every file the
  // card holds.
  const QStringList names =
      QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  // An empty optional becomes a single marker line, so a missing file cannot be mistaken for an
  // empty one.
  return readFlarmConfig(root, names).value_or(QStringList{"<nothing read>"});
}

}  // namespace

class FlarmConfigTest : public QObject {
  Q_OBJECT

  QStringList cupLines;

 private Q_SLOTS:
  // The fixture is read once and shared by every test; the size check guards the later byte
  // comparisons against a changed fixture.
  void initTestCase() {
    cupLines = fixtureCupLines();
    QCOMPARE(cupLines.size(), 12);  // header and eleven turnpoints; the task section is not read
  }

  void composesByteExactFiles_data() {
    QTest::addColumn<FlarmDeclaration>("declaration");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("expected");
    // Every field is filled, with an umlaut and a trailing blank in the first, so the fixture pins
    // down how both are written.
    const FlarmDeclaration filled{
        QString::fromUtf8("Jürgen Müller "), "Anna Schmid", "D-1234", "LS8", "XY", "STANDARD"};
    const QStringList fivePoints{"HAHNWE, Hahnweide  Kirchheim TAKE OFF",
                                 "KLIPPE, Klippeneck START", "TECK, Teck", kHahnFinish,
                                 kHahnLanding};
    QTest::newRow("untouched form") << untouched() << fivePoints << "untouched.txt";
    QTest::newRow("five points, later TECK wins") << filled << fivePoints << "fivepoint.txt";
    QTest::newRow("NO POINT start")
        << untouched()
        << QStringList{kHahnTakeOff, "NO POINT, START", "TECK, Teck", kHahnFinish, kHahnLanding}
        << "nopointstart.txt";
    // "ABCDEFGHIJKL" has twelve characters, which waypointName shows is cut to "ABCDEFGHIJ" on the
    // card.
    QTest::newRow("12-character and quoted codes")
        << untouched() << around({"ABCDEFGHIJKL, Long code", "QCODE, Quoted"}) << "longcode.txt";
    QTest::newRow("accented codes")
        << untouched()
        << around({QString::fromUtf8("Muñoz, Munoz"), QString::fromUtf8("Façade, Facade"),
                   QString::fromUtf8("Öhringen, Oehringen")})
        << "accents.txt";
    QTest::newRow("southern latitude")
        << untouched() << around({"SOUTH, Southern"}) << "southern.txt";
    QTest::newRow("two-decimal latitude")
        << untouched() << around({"TWODEC, Two decimals"}) << "twodecimals.txt";
  }
  void composesByteExactFiles() {
    QFETCH(FlarmDeclaration, declaration);
    QFETCH(QStringList, entries);
    QFETCH(QString, expected);
    const FlarmConfig config = composeFlarmConfig(declaration, entries, cupLines);
    QVERIFY(config.complete());
    // Seven fixed lines plus one per entry: the five-point rows give 12 lines.
    QCOMPARE(config.lines.size(), 7 + entries.size());
    // The expected file is compared byte for byte, so line endings and the narrowed characters are
    // fixed as well.
    QCOMPARE(encodeFlarmConfig(config.lines), readFile(fixturePath(expected)));
  }

  // An entry whose code is on no turnpoint line stops the whole file: nothing is composed.
  void unknownCodeComposesNothing_data() {
    // The rows show that codes are matched with case, that "NO POINT" is matched exactly, and that
    // only the first unknown code is reported.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("missing");
    QTest::newRow("unknown turnpoint") << around({"XYZ, Nowhere"}) << "XYZ";
    QTest::newRow("code differs in case") << around({"teck, Teck"}) << "teck";
    QTest::newRow("NO POINT compared exactly") << around({"NO POINTS, x"}) << "NO POINTS";
    QTest::newRow("first unknown is named") << around({"AAA, a", "BBB, b"}) << "AAA";
  }
  void unknownCodeComposesNothing() {
    QFETCH(QStringList, entries);
    QFETCH(QString, missing);
    const FlarmConfig config = composeFlarmConfig(untouched(), entries, cupLines);
    QVERIFY(!config.complete());
    QCOMPARE(config.missingCode, missing);
    // A failed composition leaves no partial lines, so nothing half-made can be written to a card.
    QVERIFY(config.lines.isEmpty());
  }

  // With only a header line, even the first entry's code HAHNWE is unknown and is the one named.
  void noTurnpointsLoaded() {
    const FlarmConfig config =
        composeFlarmConfig(untouched(), around({"NO POINT,"}), QStringList{"name,code"});
    QCOMPARE(config.missingCode, QString("HAHNWE"));
  }

  void accChar_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Small and capital letters map to the same plain text, so case is lost: both ç and Ç give
    // "C", and "Ærø" gives "aerø".
    const QString plain = "Cuuuueeeeaaaaaiiiiaeoooo" + QString("Yn");
    QTest::newRow("small letters") << QString::fromUtf8("çüûúùéêëèâäàåáïîìíæôöòóÿñ") << plain;
    QTest::newRow("capital letters") << QString::fromUtf8("ÇÜÛÚÙÉÊËÈÂÄÀÅÁÏÎÌÍÆÔÖÒÓŸÑ") << plain;
    QTest::newRow("in words") << QString::fromUtf8("Muñoz Ærø") << QString::fromUtf8("Munoz aerø");
    // Letters outside the table, quotes, commas and digits pass through unchanged.
    QTest::newRow("not in the table")
        << QString::fromUtf8("ßøØðÐýÝõÕãÃ\"x,1.") << QString::fromUtf8("ßøØðÐýÝõÕãÃ\"x,1.");
    QTest::newRow("empty") << QString() << QString();
  }
  void accChar() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(vantari::accChar(in), out);
  }

  void waypointName_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // Quotes are removed and accents replaced before the cut to ten characters. "æbcdefghij" grows
    // to eleven as "aebcdefghij" and is cut to "aebcdefghi".
    QTest::newRow("cut to 10") << "ABCDEFGHIJKL"
                               << "ABCDEFGHIJ";
    QTest::newRow("quotes removed before the cut") << "\"AB\"CDEFGHIJKL"
                                                   << "ABCDEFGHIJ";
    QTest::newRow("æ counts as two") << QString::fromUtf8("æbcdefghij") << "aebcdefghi";
    QTest::newRow("short") << "X"
                           << "X";
    // One character on the card, never cut in two.
    QTest::newRow("emoji counts as one")
        << QString::fromUtf8("ABCDEFGHI🏔K") << QString::fromUtf8("ABCDEFGHI🏔");
    // Letters that accChar does not know stay in the name; only the card encoding narrows them.
    QTest::newRow("letters beyond the code page kept for the card to narrow")
        << QString::fromUtf8("ŁĘCZYCA") << QString::fromUtf8("ŁĘCZYCA");
  }
  void waypointName() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(flarmWaypointName(code), name);
  }

  // The card narrows what Windows-1252 lacks to its base letter, else one "?" a character; what
  // the code page holds goes out as its byte.
  void cardNarrowsLettersBeyondTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Polish") << QString::fromUtf8("Łukasz Wójcik-Świątek")
                            << QByteArray("Lukasz W\xF3jcik-Swiatek\r\n");
    // The literal is split so that a hex escape cannot swallow the hex letters after it, as
    // "\x8Ed" would.
    QTest::newRow("Czech") << QString::fromUtf8("Žďár Říčany")
                           << QByteArray(
                                  "\x8E"
                                  "d\xE1r R\xED"
                                  "cany\r\n");
    // Stroked and dotless letters fall to their base letter, while Ø and ø exist in the code page
    // and keep their own bytes.
    QTest::newRow("stroked and dotless") << QString::fromUtf8("Đ đ Ħ ħ Ŧ ŧ ı Ł ł Ø ø")
                                         << QByteArray("D d H h T t i L l \xD8 \xF8\r\n");
    QTest::newRow("Cyrillic") << QString::fromUtf8("Київ") << QByteArray("????\r\n");
    // Each of the five Greek letters becomes one "?", the accented one included.
    QTest::newRow("Greek, accent dropped to no Latin letter")
        << QString::fromUtf8("Τατόι") << QByteArray("?????\r\n");
    QTest::newRow("emoji, one character") << QString::fromUtf8("a🏔b") << QByteArray("a?b\r\n");
  }
  void cardNarrowsLettersBeyondTheCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Each line is followed by CRLF, so a single line ends in "\r\n".
    QCOMPARE(encodeFlarmConfig({text}), bytes);
  }

  // Writes a file with one turnpoint and then one with none. The folder listing then proves no
  // temporary file is left, and readBack proves the second file reads back line for line.
  void writesThroughATemporaryFile() {
    QTemporaryDir card;
    const QStringList first =
        composeFlarmConfig(untouched(), around({"TECK, Teck"}), cupLines).lines;
    QString error;
    // QVERIFY2 prints the error text if the write fails.
    QVERIFY2(writeFlarmConfig(card.path(), first, &error), qPrintable(error));
    writeFile(card.path() + "/OTHER.TXT", "keep");
    const QStringList second = composeFlarmConfig(untouched(), around({}), cupLines).lines;
    QVERIFY(writeFlarmConfig(card.path(), second));
    // The second file replaces the first as a whole; nothing else is touched or left behind.
    QCOMPARE(readFile(card.path() + "/FLARMCFG.TXT"), encodeFlarmConfig(second));
    QCOMPARE(QDir(card.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"FLARMCFG.TXT", "OTHER.TXT"}));
    QCOMPARE(readBack(card.path()), QStringList(second));
  }

  void failedWriteKeepsTheOldFile() {
    QTemporaryDir card;
    // A missing folder and an empty path both fail without any error text being asked for.
    QCOMPARE(writeFlarmConfig(card.path() + "/gone", {"x"}), false);
    QCOMPARE(writeFlarmConfig(QString(), {"x"}), false);
    // A folder in the file's place cannot be replaced.
    QDir(card.path()).mkdir("FLARMCFG.TXT");
    QString error;
    QCOMPARE(writeFlarmConfig(card.path(), {"x"}, &error), false);
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(card.path() + "/FLARMCFG.TXT").isDir());
    // No file at all remains, so a temporary file from the failed write was removed too.
    QCOMPARE(QDir(card.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }

  void readsTheFileWhateverTheCaseOfItsName() {
    QTemporaryDir card;
    // An empty folder yields the marker line, not an empty list.
    QCOMPARE(readBack(card.path()), QStringList{"<nothing read>"});
    // Without a byte-order mark, the byte E4 reads back as "ä", one character.
    writeFile(card.path() + "/flarmcfg.txt", "a\r\nb\xe4\r\n");
    QCOMPARE(readBack(card.path()), QStringList({"a", QString::fromUtf8("bä")}));
    // Where the card keeps both (a file system that minds case), the exact name wins.
    writeFile(card.path() + "/FLARMCFG.TXT", "exact\r\n");
    QCOMPARE(readBack(card.path()), QStringList({"exact"}));
    // A byte-order mark decides the encoding.
    writeFile(card.path() + "/FLARMCFG.TXT", "\xEF\xBB\xBF\xC3\xA4\n");
    QCOMPARE(readBack(card.path()), QStringList({QString::fromUtf8("ä")}));
  }

  void findsTheNameWhateverItsCase_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("found");
    QTest::newRow("none") << QStringList{} << QString();
    // Names with a different extension or an added suffix are not matched, and an empty string
    // means nothing was found.
    QTest::newRow("other files") << QStringList{"FLARMCFG.BAK", "flarmcfg.txt~"} << QString();
    QTest::newRow("lower case") << QStringList{"a.txt", "flarmcfg.txt"} << "flarmcfg.txt";
    // Among case variants the first listed wins, unless the exact upper-case name appears anywhere
    // in the list.
    QTest::newRow("first of two") << QStringList{"FlarmCfg.txt", "flarmcfg.TXT"} << "FlarmCfg.txt";
    QTest::newRow("exact name wins")
        << QStringList{"Flarmcfg.txt", "FLARMCFG.TXT"} << "FLARMCFG.TXT";
  }
  void findsTheNameWhateverItsCase() {
    QFETCH(QStringList, names);
    QFETCH(QString, found);
    QCOMPARE(findFlarmConfig(names), found);
  }

  void checkPrefixes_data() {
    QTest::addColumn<QString>("line");
    // Every mark is ten characters wide, so the marked lines stay aligned in the check window.
    QTest::addColumn<QString>("mark");
    QTest::newRow("pilot placeholder") << "$PFLAC,S,PILOT, No Pilot Name"
                                       << "CHECK IT! ";
    QTest::newRow("callsign placeholder") << "$PFLAC,S,GLIDERID, No Callsign"
                                          << "CHECK IT! ";
    QTest::newRow("empty glider type") << "$PFLAC,S,GLIDERTYPE,"
                                       << "CHECK IT! ";
    QTest::newRow("competition ID placeholder") << "$PFLAC,S,COMPID, No Competition ID"
                                                << "CHECK IT! ";
    // A placeholder is matched only exactly: one more blank or another case loses the mark.
    QTest::newRow("placeholder and one more blank") << "$PFLAC,S,PILOT, No Pilot Name "
                                                    << "          ";
    QTest::newRow("other case") << "$PFLAC,S,PILOT, no pilot name"
                                << "          ";
    // Of the empty fields, only GLIDERTYPE is marked; an empty co-pilot or class is not.
    QTest::newRow("empty co-pilot") << "$PFLAC,S,COPIL,"
                                    << "          ";
    QTest::newRow("empty class") << "$PFLAC,S,COMPCLASS,"
                                 << "          ";
    // Not a placeholder, but its "!" is a character the device does not accept.
    QTest::newRow("NO POINT") << "$PFLAC,S,ADDWP,0000000N,00000000E, NO POINT !"
                              << "MAY FAIL! ";
    QTest::newRow("empty line") << ""
                                << "          ";
  }
  void checkPrefixes() {
    QFETCH(QString, line);
    QFETCH(QString, mark);
    // Each line comes back with its mark in front.
    QCOMPARE(flarmCheckLines({line}).value(0), mark + line);
  }

  void checkLinesGoThroughTheCodePage() {
    // The line is narrowed as the card would narrow it: Ł becomes L, ü is kept, and each Cyrillic
    // letter becomes "?". The narrowed line is marked "MAY FAIL!".
    QCOMPARE(flarmCheckLines({QString::fromUtf8("$PFLAC,S,PILOT,Łukasz Müller Юрий")}),
             QStringList{QString::fromUtf8("MAY FAIL! $PFLAC,S,PILOT,Lukasz Müller ????")});
  }
};

// Runs every private slot in turn; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(FlarmConfigTest)
#include "flarmconfig_test.moc"
