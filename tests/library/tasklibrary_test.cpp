// The task section's rules: the line "Save Task" builds, the lines the selection dialog shows,
// the selection "Use" makes of one, and which line "Delete" may remove.
#include <QtTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "exchange/cuptaskreader.h"
#include "library/tasklibrary.h"

using namespace vantari;

namespace {

// A turnpoint section as it stands on disk: a name with a comma, an empty code (the reader
// generates "@-4" for it), a code written twice, a code beyond ASCII, a quoted code with a comma,
// a name with doubled quotes, an unquoted name, a blank line before the marker.
const QStringList kFile = {
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
    "\"Home Field\",HOME,DE,4800.000N,00900.000E,350.0m,5,,,,",
    "\"Hahnweide, Kirchheim\",\"HAHNWE\",DE,4837.920N,00925.910E,350.0m,5,,,,",
    "\"Klippeneck\",KLIPPE,DE,4806.500N,00845.720E,973.0m,5,,,,",
    "\"No Code\",,DE,4801.000N,00900.000E,400.0m,1,,,,",
    "\"Dup early\",DUP,DE,4700.000N,00900.000E,400.0m,1,,,,",
    "\"Dup late\",DUP,DE,4810.000N,00900.000E,400.0m,1,,,,",
    "\"K\u00f6ln\",K\u00d6LN,DE,5000.000N,00700.000E,50.0m,1,,,,",
    "\"Comma Town\",\"CO,MA\",DE,5000.000N,00800.000E,50.0m,1,,,,",
    "\"Say \"\"Hi\"\"\",SAY,DE,5000.000N,00900.000E,50.0m,1,,,,",
    "Unquoted Field,UNQUO,DE,5000.000N,01000.000E,50.0m,1,,,,",
    "",
    "-----Related Tasks-----",
    "\"Other task\",\"Home Field\",\"Klippeneck\",\"Home Field\"",
    "Options,NoStart=12:00:00,TaskTime=03:00:00",
    ",\"Home Field\",\"Hahnweide  Kirchheim\",\"Home Field\"",
};
// Index of the "-----Related Tasks-----" line in kFile: the header is at 0, the ten turnpoints at
// 1 to 10 and the blank line at 11, and the three task lines follow at 13, 14 and 15.
constexpr qsizetype kMarker = 12;

}  // namespace

class TaskLibraryTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row maps list entries ("code, name", perhaps followed by a TAKE OFF, START, FINISH or
  // LANDING label) to the task line "Save Task" writes. That line has an empty task name, hence
  // the leading comma, and then one field per matched point, quoted exactly as its waypoint line
  // quotes it.
  void savedTaskLine_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("line");
    QTest::newRow("new task: home four times")
        << QStringList{"HOME, Home Field TAKE OFF", "HOME, Home Field START",
                       "HOME, Home Field FINISH", "HOME, Home Field LANDING"}
        << ",\"Home Field\",\"Home Field\",\"Home Field\",\"Home Field\"";
    // Other programs look the task's points up by the waypoint line's name.
    QTest::newRow("name as the line holds it, comma kept, for other programs")
        << QStringList{"HOME, Home Field TAKE OFF", "HAHNWE, Hahnweide, Kirchheim START"}
        << ",\"Home Field\",\"Hahnweide, Kirchheim\"";
    QTest::newRow("quoted code with a comma, doubled quotes, unquoted name")
        << QStringList{"\"CO,MA\", Comma Town", "SAY, Say \"Hi\"", "UNQUO, Unquoted Field"}
        << ",\"Comma Town\",\"Say \"\"Hi\"\"\",Unquoted Field";
    // "@-4" is a code only the reader generates and "NO POINT," names no line, so neither gives a
    // field. The other entries keep their relative places.
    QTest::newRow("generated code and NO POINT drop out, order kept")
        << QStringList{"HOME, Home Field", "@-4, No Code", "NO POINT,", "KLIPPE, Klippeneck",
                       "HOME, Home Field"}
        << ",\"Home Field\",\"Klippeneck\",\"Home Field\"";
    QTest::newRow("a code on two lines gives both names")
        << QStringList{"DUP, Dup late"} << ",\"Dup early\",\"Dup late\"";
    QTest::newRow("code beyond ASCII") << QStringList{QString::fromUtf8("K\u00d6LN, K\u00f6ln")}
                                       << QString::fromUtf8(",\"K\u00f6ln\"");
    // The header is searched like any turnpoint line: its code column holds "code", so the entry
    // matches it and the bare "name" is written unquoted.
    QTest::newRow("the header line takes part") << QStringList{"code, name"} << ",name";
    // No line has the code "home", so nothing matches and the result is the empty string, without
    // even the leading comma.
    QTest::newRow("case counts") << QStringList{"home, Home Field"} << "";
    QTest::newRow("an empty code matches no blank line") << QStringList{", x"} << ",\"No Code\"";
    QTest::newRow("empty selection") << QStringList{} << "";
  }
  void savedTaskLine() {
    QFETCH(QStringList, entries);
    QFETCH(QString, line);
    // If kFile is edited, kMarker must still point at the marker, or every row would search the
    // wrong lines.
    QCOMPARE(findCupMarker(kFile, 0), kMarker);
    QCOMPARE(vantari::savedTaskLine(kFile, kMarker, entries), line);
  }

  void namesComeFromTheLinesOnDisk() {
    // A turnpoint inserted on disk after the read: the name is that of the line with the code.
    QStringList file = kFile;
    // Inserting at index 1 moves the marker down to kMarker + 1, so that index is passed, and both
    // codes are found on the shifted lines.
    file.insert(1, "\"Inserted\",INS,DE,4800.000N,00900.000E,350.0m,5,,,,");
    QCOMPARE(vantari::savedTaskLine(file, kMarker + 1, {"KLIPPE, Klippeneck", "INS, Inserted"}),
             QString(",\"Klippeneck\",\"Inserted\""));
  }

  // taskDisplayLine drops the first field, the task name, and ends the rest with a comma. Quotes
  // are kept, a quoted field keeps its commas, and a line without any comma shows as nothing.
  void displayLines_data() {
    QTest::addColumn<QString>("taskLine");
    QTest::addColumn<QString>("shown");
    QTest::newRow("saved by the program") << ",\"A\",\"B\",\"A\""
                                          << "\"A\",\"B\",\"A\",";
    QTest::newRow("other software: own name not shown") << "\"Task 1\",\"A\",\"B\""
                                                        << "\"A\",\"B\",";
    QTest::newRow("empty field in the middle") << ",\"A\",,\"B\""
                                               << "\"A\",,\"B\",";
    // "Options" stands where a task name would, so it is dropped like one and only the option
    // values remain.
    QTest::newRow("option line") << "Options,NoStart=12:00:00"
                                 << "NoStart=12:00:00,";
    QTest::newRow("no comma") << "just text"
                              << "";
    QTest::newRow("task name with a comma") << "\"Task, one\",\"A\",\"B\""
                                            << "\"A\",\"B\",";
    QTest::newRow("point with a comma") << ",\"A, B\",\"C\""
                                        << "\"A, B\",\"C\",";
    QTest::newRow("empty") << ""
                           << "";
  }
  void displayLines() {
    QFETCH(QString, taskLine);
    QFETCH(QString, shown);
    QCOMPARE(taskDisplayLine(taskLine), shown);
  }

  void displayLinesAfterTheMarker() {
    // Only the lines after the given marker index are shown, one per line, each passed through
    // taskDisplayLine.
    QCOMPARE(taskDisplayLines(kFile, kMarker),
             QStringList({"\"Home Field\",\"Klippeneck\",\"Home Field\",",
                          "NoStart=12:00:00,TaskTime=03:00:00,",
                          "\"Home Field\",\"Hahnweide  Kirchheim\",\"Home Field\","}));
    // No line follows the last index (15), so the list is empty.
    QCOMPARE(taskDisplayLines(kFile, kFile.size() - 1), QStringList());
  }

  // "Use" turns a shown line back into list entries. Three points get no labels. Four get TAKE
  // OFF, START, FINISH and LANDING in turn. Five label the first two and the last two and leave
  // the middle one bare.
  void selectionFromSavedTask_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("selection");
    QTest::newRow("three points: no labels")
        << "\"Home Field\",\"Klippeneck\",\"Home Field\","
        << QStringList{"HOME, Home Field", "KLIPPE, Klippeneck", "HOME, Home Field"};
    QTest::newRow("five points: labels, a name with a comma")
        << "\"Home Field\",\"Home Field\",\"Hahnweide, Kirchheim\",\"Home Field\",\"Home Field\","
        << QStringList{"HOME, Home Field TAKE OFF", "HOME, Home Field START",
                       "HAHNWE, Hahnweide, Kirchheim", "HOME, Home Field FINISH",
                       "HOME, Home Field LANDING"};
    QTest::newRow("a task line of old: blanks in place of the comma")
        << "\"Hahnweide  Kirchheim\"," << QStringList{"HAHNWE, Hahnweide, Kirchheim"};
    // With four fields, all four are labelled. "Nowhere" matches no line and the second field is
    // empty, so both become NO POINT, and the bare Home Field finds the quoted line.
    QTest::newRow("unknown and empty fields: NO POINT; names compare as values")
        << "\"Nowhere\",,\"Dup early\",Home Field,"
        << QStringList{"NO POINT, TAKE OFF", "NO POINT, START", "DUP, Dup early FINISH",
                       "HOME, Home Field LANDING"};
    // Other programs quote names the waypoint line leaves bare, and the other way round.
    QTest::newRow("quoted field names an unquoted line, for other programs")
        << "\"Unquoted Field\",Klippeneck,\"Say \"\"Hi\"\"\",\"Comma Town\","
        << QStringList{"UNQUO, Unquoted Field TAKE OFF", "KLIPPE, Klippeneck START",
                       "SAY, Say \"Hi\" FINISH", "\"CO,MA\", Comma Town LANDING"};
    QTest::newRow("generated code shown as the list shows it")
        << "\"No Code\"," << QStringList{"@-4, No Code"};
    // Two fields get no labels, and neither option value names a waypoint.
    QTest::newRow("option line") << "NoStart=12:00:00,TaskTime=03:00:00,"
                                 << QStringList{"NO POINT,", "NO POINT,"};
    QTest::newRow("empty") << "" << QStringList{};
  }
  void selectionFromSavedTask() {
    QFETCH(QString, shown);
    QFETCH(QStringList, selection);
    // The waypoint lines are normalised first, so the line without a code shows "@-4" just as the
    // list does.
    QCOMPARE(vantari::selectionFromSavedTask(shown, normaliseCupLines(kFile)), selection);
  }

  // Row r of the shown list stands for disk line kMarker + 1 + r. withoutSavedTask removes that
  // line only while the file on disk still gives exactly the list the dialog showed, and otherwise
  // returns nothing.
  void deleteOnlyWhatWasShown_data() {
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("removedLine");  // -1: refused
    QStringList added = kFile;
    // A task inserted right after the marker moves every shown task one line further down.
    added.insert(kMarker + 1, ",\"Klippeneck\"");
    QStringList edited = kFile;
    edited[kMarker + 2] = "Options,NoStart=12:30:00,TaskTime=03:00:00";
    // Keeps indices 0 to 11, ending just before the marker line.
    QStringList noMarker = kFile.mid(0, kMarker);
    QTest::newRow("unchanged: that line goes") << kFile << 1 << int(kMarker) + 2;
    QTest::newRow("unchanged: last line") << kFile << 2 << int(kMarker) + 3;
    QTest::newRow("a task added on disk: refused") << added << 1 << -1;
    // As many tasks as shown, but another line: comparing counts would not see it.
    QTest::newRow("another task line edited on disk: refused") << edited << 2 << -1;
    QTest::newRow("the chosen line edited on disk: refused") << edited << 1 << -1;
    QTest::newRow("marker gone: refused") << noMarker << 0 << -1;
    // The shown list has only rows 0 to 2.
    QTest::newRow("row past the end: refused") << kFile << 3 << -1;
  }
  void deleteOnlyWhatWasShown() {
    QFETCH(QStringList, onDisk);
    QFETCH(int, row);
    QFETCH(int, removedLine);
    // The dialog's list always comes from the unchanged kFile; only the file given as on disk
    // varies.
    const QStringList shown = taskDisplayLines(kFile, kMarker);
    const std::optional<QStringList> left = withoutSavedTask(onDisk, shown, row);
    QCOMPARE(left.has_value(), removedLine >= 0);
    if (!left)
      return;
    QStringList expected = onDisk;
    expected.removeAt(removedLine);
    QCOMPARE(*left, expected);
  }

  // Names from all over, in every encoding a CUP file comes in: read, listed, saved as a task
  // line by "Save Task", read again and used. Every letter comes through, and the task line names
  // each point exactly as its waypoint line does, so that other programs find it.
  void everyLetterComesThrough_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("encoding");
    // fitsTheCodePage marks the names whose letters all exist in Windows-1252. The rest are
    // skipped for that encoding, so the matrix has 8 × 3 + 3 = 27 rows.
    const struct {
      const char* what;
      const char* name;
      const char* code;
      bool fitsTheCodePage;
    } names[] = {
        {"Polish", "Łódź Łęczyca", "ŁĘCZYC", false},
        {"Czech", "Žďár nad Sázavou", "ŽĎÁR", false},
        {"Cyrillic", "Київ Чайка", "КИЇВ", false},
        {"Greek", "Αθήνα Τατόι", "ΤΑΤΟΪ", false},
        {"emoji", "Gipfel 🏔 Nord", "🏔", false},
        {"comma", "Hahnweide, Kirchheim", "HAHNWE", true},
        {"quotes", "Say \"Hi\" Field", "SAY", true},
        {"Western letters", "Ærø Müller-Å", "ÆRØ", true},
    };
    const struct {
      const char* what;
      TextEncoding encoding;
    } encodings[] = {{"UTF-8 without mark", TextEncoding::Utf8},
                     {"UTF-8 with mark", TextEncoding::Utf8Bom},
                     {"UTF-16", TextEncoding::Utf16LeBom},
                     {"Windows-1252", TextEncoding::Ansi}};
    for (const auto& e : encodings) {
      for (const auto& n : names) {
        if (e.encoding == TextEncoding::Ansi && !n.fitsTheCodePage)
          continue;
        QTest::addRow("%s, %s", n.what, e.what)
            << QString::fromUtf8(n.name) << QString::fromUtf8(n.code) << int(e.encoding);
      }
    }
  }
  void everyLetterComesThrough() {
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(int, encoding);
    // CSV quoting doubles inner quotes and wraps the whole name, so Say "Hi" Field becomes "Say
    // ""Hi"" Field". The waypoint line stores it in this form, and the task line must repeat it
    // the same way.
    QString quotedName = name;
    quotedName.replace("\"", "\"\"").prepend('"').append('"');
    const QString home = QString::fromUtf8("\"Köln\"");
    const QStringList file = {
        "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
        quotedName + "," + code + ",PL,5000.000N,01900.000E,200.0m,1,,,,",
        home + ",KOELN,DE,5056.000N,00700.000E,50.0m,1,,,,",
        "-----Related Tasks-----",
    };
    // The round trip must give back both the encoding, mark included, and every line; otherwise
    // the later steps would work on a changed file.
    const QByteArray bytes = encodeTextFile(file, TextEncoding(encoding));
    const TextFile read = decodeTextFile(bytes);
    QCOMPARE(int(read.encoding), encoding);
    QCOMPARE(read.lines, file);

    // The list shows every letter.
    const QStringList entries = turnpointEntries(normaliseCupLines(read.lines), "..");
    QCOMPARE(entries, (QStringList{code + ", " + name, QString::fromUtf8("KOELN, Köln")}));

    // "Save Task" names each point as its line does and keeps the file's encoding and mark.
    const QStringList selection =
        withSavedTaskLabels({entries[1], entries[0], entries[0], entries[0], entries[1]});
    const qsizetype marker = findCupMarker(read.lines, 0);
    const QString taskLine = vantari::savedTaskLine(read.lines, marker, selection);
    // The leading comma stands for the empty task name, and each point is then spelled as its own
    // line spells it, quotes included.
    QCOMPARE(taskLine,
             "," + home + "," + quotedName + "," + quotedName + "," + quotedName + "," + home);
    const QByteArray written = encodeTextFile(read.lines + QStringList{taskLine}, read.encoding);
    // Appending a line must leave every earlier byte untouched, byte order mark included.
    QVERIFY(written.startsWith(bytes));
    const TextFile again = decodeTextFile(written);
    QCOMPARE(int(again.encoding), encoding);
    QCOMPARE(again.lines.last(), taskLine);

    // "Use" gives the same selection back; the import finds every point by its name.
    const QStringList shown = taskDisplayLines(again.lines, marker);
    QCOMPARE(vantari::selectionFromSavedTask(shown.first(), normaliseCupLines(again.lines)),
             selection);
    // The import keeps three course points, and each must carry the test's name exactly. Only the
    // three middle points of the selection hold that name, so the Köln ends are not among them.
    const ExchangeRead imported = readCupTask(again.lines, 0, "task.cup");
    QVERIFY2(imported.task, qPrintable(imported.error));
    QCOMPARE(imported.task->course.size(), 3);
    for (const ExchangePoint& p : imported.task->course)
      QCOMPARE(p.name, name);
  }
};

QTEST_MAIN(TaskLibraryTest)
#include "tasklibrary_test.moc"
