// The turnpoint section as read into memory, and the entries built from it.
#include <QtTest>

#include "cup/cupfields.h"
#include "cup/cupfile.h"

using namespace vantari;

namespace {
// An eleven-column header. It is always index 0 of each list passed to normaliseCupLines.
const QString kHeader =
    QStringLiteral("name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc");
}

class CupFileTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The turnpoint section ends at the first line after the header that holds four hyphens in a
  // row, and that line is left out. Without such a line, every line is kept.
  void sectionEndsAtMarker_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("header and marker only")
        << QStringList{kHeader, "-----Related Tasks-----"} << QStringList{kHeader};
    QTest::newRow("no marker: everything is turnpoints")
        << QStringList{kHeader, "\"A\",A,DE,", "\"B\",B,DE,"}
        << QStringList{kHeader, "\"A\",A,DE,", "\"B\",B,DE,"};
    QTest::newRow("other hyphen count")
        << QStringList{kHeader, "\"A\",A,DE,", "------------", ",\"A\""}
        << QStringList{kHeader, "\"A\",A,DE,"};
    // The hyphens count even inside a quoted description, so this file keeps only its header.
    QTest::newRow("description holding ---- ends the section")
        << QStringList{kHeader, "\"A\",A,DE,,,,,,,,\"see ---- here\"", "\"B\",B,DE,"}
        << QStringList{kHeader};
    QTest::newRow("marker in the header does not count")
        << QStringList{"----header", "\"A\",A,DE,"} << QStringList{"----header", "\"A\",A,DE,"};
  }
  void sectionEndsAtMarker() {
    QFETCH(QStringList, file);
    QFETCH(QStringList, expected);
    QCOMPARE(normaliseCupLines(file), expected);
  }

  // normaliseCupLines gives a line with an empty code the code "@-" plus the line's index in the
  // list. The header is index 0, so the first turnpoint gets @-1. A quoted empty code is kept as
  // it stands.
  void namesAndCodesAreNormalised_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comma inside quoted name kept") << "\"Geislingen, Steige\",GEISLI,DE,4836.800N,"
                                                   << "\"Geislingen, Steige\",GEISLI,DE,4836.800N,";
    QTest::newRow("empty code after a name with a comma") << "\"A, B\",,DE,"
                                                          << "\"A, B\",@-1,DE,";
    QTest::newRow("comma inside quoted code kept") << "\"Comma\",\"CO,MA\",DE,"
                                                   << "\"Comma\",\"CO,MA\",DE,";
    QTest::newRow("empty code on line 1") << "\"Tower\",,DE,4822.900N,"
                                          << "\"Tower\",@-1,DE,4822.900N,";
    QTest::newRow("two quotes are a code") << "\"Tower\",\"\",DE,"
                                           << "\"Tower\",\"\",DE,";
    QTest::newRow("unquoted name keeps commas") << "Giengen,GIENGE,DE,4838.100N,"
                                                << "Giengen,GIENGE,DE,4838.100N,";
    // A quote that never closes makes the whole line the name, so no code column exists to fill.
    QTest::newRow("unclosed quote runs to the end, no code made") << "\"Open,name,x"
                                                                  << "\"Open,name,x";
    // A name followed only by a comma counts as an empty code, so @-1 is appended.
    QTest::newRow("name then end of line") << "\"Lone\","
                                           << "\"Lone\",@-1";
    QTest::newRow("empty line") << ""
                                << "";
  }
  void namesAndCodesAreNormalised() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(normaliseCupLines({kHeader, line}).at(1), expected);
  }

  // The index counts the header too: the fourth and fifth lines get @-3 and @-4. turnpointEntries
  // leaves out the header, so C is the entry at position 2.
  void generatedCodeCarriesLineIndex() {
    const QStringList lines =
        normaliseCupLines({kHeader, "\"A\",A,DE,", "\"B\",B,DE,", "\"C\",,DE,", "\"D\",,AT,"});
    QCOMPARE(lines.at(3), QString("\"C\",@-3,DE,"));
    QCOMPARE(lines.at(4), QString("\"D\",@-4,AT,"));
    QCOMPARE(turnpointEntries(lines, "..").at(2), QString("@-3, C"));
  }

  // The filter ".." lists every line with one blank after the comma. A named country lists only
  // its lines, with two blanks. Country texts must match exactly, so "de", a quoted "DE" and GB do
  // not match DE, d or UK.
  void entriesFollowCountryFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all, one blank") << ".." << QStringList{"A, Alpha", "B, Bravo", "C, Charlie",
                                                           "D, Delta", "E, Echo",  ", Foxtrot"};
    QTest::newRow("DE, two blanks, exact match only") << "DE" << QStringList{"A,  Alpha"};
    QTest::newRow("case-sensitive") << "d" << QStringList{};
    QTest::newRow("UK, not GB") << "UK" << QStringList{};
    QTest::newRow("AT") << "AT" << QStringList{"E,  Echo", ",  Foxtrot"};
  }
  void entriesFollowCountryFilter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    // The empty last line gives no entry. The quoted codes "E" and "" are shown unquoted, so
    // Foxtrot's entry begins with its comma.
    const QStringList lines =
        normaliseCupLines({kHeader, "\"Alpha\",A,DE,", "\"Bravo\",B,de,", "\"Charlie\",C,\"DE\",",
                           "\"Delta\",D,GB,", "\"Echo\",\"E\",AT,", "\"Foxtrot\",\"\",AT,", ""});
    QCOMPARE(turnpointEntries(lines, filter), expected);
  }

  // A line with only a name uses that name as its code too. None of these lines has a country
  // column, so filtering by DE lists nothing.
  void shortLinesAreListedAsFarAsTheyGo() {
    const QStringList lines = normaliseCupLines({kHeader, "\"Only name\"", "Bare", "\"N\",CODE"});
    QCOMPARE(turnpointEntries(lines, ".."),
             (QStringList{"Only name, Only name", "Bare, Bare", "CODE, N"}));
    QCOMPARE(turnpointEntries(lines, "DE"), QStringList{});
  }

  // A quoted field is one field, commas and doubled quotes inside: the columns after it stay in
  // place, the entry shows the code whole and the name's value, and the code finds its line.
  void quotedFieldsKeepTheirCommas_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::newRow("name with a comma") << "\"Hahnweide, Kirchheim\",HAHN,DE,"
                                       << "HAHN, Hahnweide, Kirchheim"
                                       << "HAHN";
    QTest::newRow("code with a comma") << "\"Comma Town\",\"CO,MA\",DE,"
                                       << "\"CO,MA\", Comma Town"
                                       << "CO,MA";
    QTest::newRow("doubled quotes in a name") << "\"Say \"\"Hi\"\"\",SAY,DE,"
                                              << "SAY, Say \"Hi\""
                                              << "SAY";
    QTest::newRow("unquoted name") << "Unquoted Field,UNQUO,DE,"
                                   << "UNQUO, Unquoted Field"
                                   << "UNQUO";
    QTest::newRow("letters outside the code page kept")
        << QString::fromUtf8("\"Łódź Łęczyca\",ŁÓDŹ,DE,") << QString::fromUtf8("ŁÓDŹ, Łódź Łęczyca")
        << QString::fromUtf8("ŁÓDŹ");
    QTest::newRow("emoji kept") << QString::fromUtf8("\"Gipfel 🏔\",\"🏔\",DE,")
                                << QString::fromUtf8("🏔, Gipfel 🏔")
                                << QString::fromUtf8("🏔");
  }
  // lastLineWithCode returns the index in lines, where the header sits at 0, so the tested line is
  // at 1. The DE filter must leave exactly the one line from Germany, because OTHER is Austrian.
  void quotedFieldsKeepTheirCommas() {
    QFETCH(QString, line);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    const QStringList lines = normaliseCupLines({kHeader, line, "\"Other\",OTHER,AT,"});
    QCOMPARE(turnpointEntries(lines, ".."), (QStringList{entry, "OTHER, Other"}));
    const QStringList filtered = turnpointEntries(lines, "DE");
    QCOMPARE(filtered.size(), 1);
    QCOMPARE(entryCode(entry), code);
    QCOMPARE(entryCode(filtered.first()), code);
    QCOMPARE(lastLineWithCode(lines, code), 1);
  }

  // When a code appears more than once, the highest index wins, and a quoted "TWIN" matches TWIN.
  // Matching is case-sensitive, and -1 means no line has the code.
  void lastLineWithCodeWins() {
    const QStringList lines = normaliseCupLines(
        {"x,TWIN,", "\"A\",TWIN,DE,1", "\"B\",OTHER,DE,2", "\"C\",\"TWIN\",DE,3"});
    QCOMPARE(lastLineWithCode(lines, "TWIN"), 3);
    QCOMPARE(lastLineWithCode(lines, "OTHER"), 2);
    QCOMPARE(lastLineWithCode(lines, "twin"), -1);
    QCOMPARE(lastLineWithCode({"x,HEAD,"}, "HEAD"), -1);  // the header is never a turnpoint
    // An empty code matches the quoted empty code at index 1. The blank line at index 2 is
    // skipped.
    QCOMPARE(lastLineWithCode({"x", "\"E\",\"\",DE,1", ""}, ""), 1);  // nor is a blank line
  }
};

QTEST_APPLESS_MAIN(CupFileTest)
#include "cupfile_test.moc"
