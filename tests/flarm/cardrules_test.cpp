// The device's rules for the values of FLARMCFG.TXT: each limit at its length and one above,
// the characters it would misread or may reject, the task's size, the check window's marks and
// reasons for the lines of a file, and what "Copy to Drive" refuses before writing.
#include <QtTest>

#include "flarm/cardcheck.h"
#include "flarm/cardrules.h"

using namespace vantari;

// Registers FlarmDeclaration with Qt's meta-type system. refusedBeforeWriting_data can only use it
// as a QTest data column because of this registration.
Q_DECLARE_METATYPE(vantari::FlarmDeclaration)

namespace {

// The declaration lines of a filled-in form, the task name and `waypoints` waypoint lines whose
// descriptions are `name`.
QStringList fileLines(int waypoints, const QString& name = "WP",
                      const QString& callsign = "D-1234") {
  // The seven declaration lines always come first and in this order. Index 1 is the copilot, 2 the
  // callsign and 6 the task-name line, and the first ADDWP line is index 7. The tests below index
  // into the result by these positions.
  QStringList lines{
      "$PFLAC,S,PILOT,Hans Meier", "$PFLAC,S,COPIL,",    "$PFLAC,S,GLIDERID," + callsign,
      "$PFLAC,S,GLIDERTYPE,LS8",   "$PFLAC,S,COMPID,XY", "$PFLAC,S,COMPCLASS,STANDARD",
      "$PFLAC,S,NEWTASK,VANTARI"};
  // Every waypoint line has the same coordinates and the same description. Each added waypoint
  // therefore adds the same number of bytes to the task, which the byte sums in the tests'
  // comments count as 9 plus the description's length.
  for (int i = 0; i < waypoints; ++i)
    lines << "$PFLAC,S,ADDWP,4837920N,00925910E," + name;
  return lines;
}

}  // namespace

// QtTest runs every private slot in turn. A slot named X_data fills a table, and slot X then runs
// once for each row of that table.
class CardRulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A value as the pilot types it (a waypoint as its code), through the writer's conversion and
  // the rules.
  void valueRules_data() {
    // The CardValue is carried as an int so the enum needs no meta-type registration. valueRules
    // casts it back.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("reasons");
    // Each entry pairs a CardValue with the caption that opens its reasons and the longest length
    // the device takes. The loop below turns each entry into two rows.
    const struct {
      CardValue value;
      const char* caption;
      int max;
    } limits[] = {
        {CardValue::Pilot, "Pilot Name", 48},      {CardValue::Copilot, "CO Pilot Name", 48},
        {CardValue::GliderId, "Callsign", 16},     {CardValue::GliderType, "Glider Type", 32},
        {CardValue::CompId, "Competition ID", 16}, {CardValue::CompClass, "Glider Class", 16},
        {CardValue::TaskName, "Task name", 50},    {CardValue::Waypoint, "Waypoint", 50}};
    // For the Pilot entry this yields a row of 48 'A's with no reasons, and a row of 49 'A's
    // expecting "Pilot Name: 49 characters, the device takes 48".
    for (const auto& l : limits) {
      // A waypoint's code is cut to 10 on its way to the card: its limit is the rule's own.
      if (l.value == CardValue::Waypoint)
        continue;
      QTest::addRow("%s at %d", l.caption, l.max)
          << int(l.value) << QString(l.max, 'A') << QStringList{};
      QTest::addRow("%s at %d", l.caption, l.max + 1)
          << int(l.value) << QString(l.max + 1, 'A')
          << QStringList{QString("%1: %2 characters, the device takes %3")
                             .arg(l.caption)
                             .arg(l.max + 1)
                             .arg(l.max)};
    }
    // The literal is split in two but joins to 20 characters. It is the same callsign as in
    // checkLinesMarkEveryBrokenRule, so both tests expect the same reason.
    QTest::newRow("20-character callsign")
        << int(CardValue::GliderId)
        << "D-ABCDEFGHIJKLMNOP"
           "QR"
        << QStringList{"Callsign: 20 characters, the device takes 16"};
    // Each pair is a character put between "Hans" and "Meier" and the words its reason uses for
    // it. U+2028 and U+2029 share "a line break" with CR and LF. Control characters are named by
    // their decimal code, so U+0085 reads "code 133".
    const QList<QPair<QString, QString>> misread = {
        {",", "a comma \",\""},
        {"$", "\"$\""},
        {"*", "\"*\""},
        {"\r", "a line break"},
        {"\n", "a line break"},
        {QString(QChar(0x2028)), "a line break"},
        {QString(QChar(0x2029)), "a line break"},
        {"\t", "a tab"},
        {"\x01", "a control character (code 1)"},
        {"\x7f", "a control character (code 127)"},
        {QString(QChar(0x85)), "a control character (code 133)"}};
    // Each row expects exactly one reason. U+2028, U+2029 and U+0085 are not ASCII, yet only the
    // misread reason is expected for them, never an added not-ASCII one.
    for (const auto& [c, name] : misread) {
      QTest::addRow("pilot holds %s", qPrintable(name))
          << int(CardValue::Pilot) << "Hans" + c + "Meier"
          << QStringList{"Pilot Name: holds " + name + ", which the device would misread"};
    }
    // A value that breaks two rules gets both reasons in a fixed order: the misread comma comes
    // before the not-ASCII letter.
    QTest::newRow("Müller, Hans")
        << int(CardValue::Pilot) << QString::fromUtf8("Müller, Hans")
        << QStringList{"Pilot Name: holds a comma \",\", which the device would misread",
                       QString::fromUtf8("Pilot Name: \"ü\" is not plain ASCII, the device may "
                                         "reject it")};
    // These four characters are plain ASCII, yet a callsign may not hold them. They get a "not
    // accepted" reason of their own, not the not-ASCII wording.
    for (const char* c : {"!", "\\", "^", "~"}) {
      QTest::addRow("callsign holds %s", c)
          << int(CardValue::GliderId) << QString("D-12") + c
          << QStringList{QString("Callsign: \"%1\" is not accepted by the device").arg(c)};
    }
    // "ü" appears twice but is named once, and the singular wording ("it") is used.
    QTest::newRow("ü in a pilot name")
        << int(CardValue::Pilot) << QString::fromUtf8("Jürgen Müller")
        << QStringList{QString::fromUtf8("Pilot Name: \"ü\" is not plain ASCII, the device may "
                                         "reject it")};
    // Repeated letters are named once ("Ä" appears twice). With two distinct letters the wording
    // turns plural: "are … them".
    QTest::newRow("two letters not ASCII")
        << int(CardValue::CompClass) << QString::fromUtf8("KLASSE ÄÖ Ä")
        << QStringList{QString::fromUtf8("Glider Class: \"Ä\", \"Ö\" are not plain ASCII, the "
                                         "device may reject them")};
    // Three outcomes in one value. "ó" is written as it is but flagged as not ASCII. "Ł", "Ś" and
    // "ą" are replaced by their base letters and listed in the order they appear. The not-ASCII
    // reason comes first.
    QTest::newRow("letter outside the code page: its base letter")
        << int(CardValue::Pilot) << QString::fromUtf8("Łukasz Wójcik-Świątek")
        << QStringList{QString::fromUtf8("Pilot Name: \"ó\" is not plain ASCII, the device may "
                                         "reject it"),
                       QString::fromUtf8("Pilot Name: \"Ł\" becomes \"L\", \"Ś\" becomes \"S\", "
                                         "\"ą\" becomes \"a\" on the card")};
    // These letters have no base letter to fall back to, so each becomes "?". All four are named
    // in a single reason.
    QTest::newRow("letter without a base letter")
        << int(CardValue::Pilot) << QString::fromUtf8("Юрий")
        << QStringList{QString::fromUtf8("Pilot Name: \"Ю\", \"р\", \"и\", \"й\" cannot be "
                                         "written, the card gets \"?\"")};
    // One character on the card, named whole in one reason.
    QTest::newRow("an emoji")
        << int(CardValue::Pilot) << QString::fromUtf8("Hans 🪂🪂")
        << QStringList{
               QString::fromUtf8("Pilot Name: \"🪂\" cannot be written, the card gets \"?\"")};
    // The emoji is a surrogate pair, so the QString is 17 UTF-16 units long. It still counts as
    // one character: 15 + 1 = 16 is within the Competition ID limit, and only the "?" reason
    // remains.
    QTest::newRow("an emoji counts one character")
        << int(CardValue::CompId) << QString(15, 'A') + QString::fromUtf8("🪂")
        << QStringList{QString::fromUtf8(
               "Competition ID: \"🪂\" cannot be written, the card gets \"?\"")};
    // The accent table makes Ó plain before the code page narrows the others.
    QTest::newRow("Łódź as a waypoint code")
        << int(CardValue::Waypoint) << QString::fromUtf8("ŁÓDŹ")
        << QStringList{QString::fromUtf8("Waypoint: \"Ł\" becomes \"L\", \"Ź\" becomes \"Z\" on "
                                         "the card")};
    // A "?" the pilot typed is plain ASCII and raises nothing. Only a "?" that the card gets in
    // place of a letter is reported.
    QTest::newRow("question mark is plain") << int(CardValue::Pilot) << "Who?" << QStringList{};
    // A placeholder with a leading blank passes the value rules. It draws the "CHECK IT!" mark
    // only in the check window (see checkLines_data).
    QTest::newRow("placeholder") << int(CardValue::GliderId) << " No Callsign" << QStringList{};
    // An empty value raises no reason here. Only the check window reports an empty line, as in the
    // "empty glider type" row.
    QTest::newRow("empty") << int(CardValue::Copilot) << "" << QStringList{};
    // Unlike "ü", the letters "ß" and "ø" come through the waypoint conversion unchanged, so they
    // draw the not-ASCII reason.
    QTest::newRow("ß in a waypoint code")
        << int(CardValue::Waypoint) << QString::fromUtf8("Weißenburg")
        << QStringList{QString::fromUtf8("Waypoint: \"ß\" is not plain ASCII, the device may "
                                         "reject it")};
    QTest::newRow("ø in a waypoint code")
        << int(CardValue::Waypoint) << QString::fromUtf8("Tønder")
        << QStringList{QString::fromUtf8("Waypoint: \"ø\" is not plain ASCII, the device may "
                                         "reject it")};
    // The accent table makes these plain.
    QTest::newRow("ü in a waypoint code")
        << int(CardValue::Waypoint) << QString::fromUtf8("Münsingen") << QStringList{};
    // Cut to 10 before it goes out: the "$" never reaches the card.
    QTest::newRow("waypoint code cut before its $")
        << int(CardValue::Waypoint) << "ABCDEFGHIJ$" << QStringList{};
    // A "$" inside the first 10 characters survives the cut and is reported.
    QTest::newRow("$ in a waypoint code")
        << int(CardValue::Waypoint) << "TE$T"
        << QStringList{"Waypoint: holds \"$\", which the device would misread"};
  }
  // The reasons are taken from cardWrittenText's output, not from the typed text. The cut to 10
  // and the letter replacements therefore happen before any rule is judged.
  void valueRules() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QStringList, reasons);
    const CardValue v = CardValue(value);
    // Comparing whole lists checks the order of the reasons as well as their wording.
    QCOMPARE(cardValueReasons(v, cardWrittenText(v, text)), reasons);
  }

  // Passing the text straight to cardValueReasons skips the 10-character cut, so the 50-character
  // description limit applies. The third argument replaces the caption, so the reason starts with
  // "Waypoint X".
  void waypointDescriptionLimit() {
    QCOMPARE(cardValueReasons(CardValue::Waypoint, QString(50, 'W'), "Waypoint X"), QStringList{});
    QCOMPARE(cardValueReasons(CardValue::Waypoint, QString(51, 'W'), "Waypoint X"),
             QStringList{"Waypoint X: 51 characters, the device takes 50"});
  }

  // addwpLines counts every ADDWP line, take-off and landing included, so the count between them
  // is two less: 12 lines give 10, the most the device takes.
  void taskRules_data() {
    QTest::addColumn<int>("addwpLines");
    QTest::addColumn<int>("descriptionLengths");
    QTest::addColumn<QStringList>("reasons");
    QTest::newRow("10 waypoints between") << 12 << 40 << QStringList{};
    QTest::newRow("11 waypoints between")
        << 13 << 40
        << QStringList{"Task: 11 waypoints between take-off and landing, the device takes 10"};
    // 7 + 9 × 5 + 140 = 192.
    QTest::newRow("192 bytes") << 5 << 140 << QStringList{};
    QTest::newRow("193 bytes") << 5 << 141
                               << QStringList{
                                      "Task: declaration of 193 bytes, the device takes 192"};
    // 15 lines give 13 between, and 7 + 9 × 15 + 100 = 242 bytes. Both reasons appear, the
    // waypoint count first.
    QTest::newRow("both") << 15 << 100
                          << QStringList{
                                 "Task: 13 waypoints between take-off and landing, the "
                                 "device takes 10",
                                 "Task: declaration of 242 bytes, the device takes 192"};
    // With no ADDWP lines, no count of waypoints between is reported, and 7 + 0 + 7 = 14 bytes is
    // well inside the limit.
    QTest::newRow("no waypoints") << 0 << 7 << QStringList{};
  }
  void taskRules() {
    QFETCH(int, addwpLines);
    QFETCH(int, descriptionLengths);
    QFETCH(QStringList, reasons);
    // cardTaskReasons sees only the two totals. The caller must count the ADDWP lines and sum the
    // description lengths (task name included) itself.
    QCOMPARE(cardTaskReasons(addwpLines, descriptionLengths), reasons);
  }

  // The file as the check window shows it: a 20-character callsign and 11 turnpoints (13
  // waypoints between take-off and landing), the task-wide reasons on the task-name line.
  void checkLinesMarkEveryBrokenRule() {
    // 7 declaration lines plus 15 waypoints give 22 lines, so index 21 is the last waypoint.
    QStringList lines = fileLines(15, "TP", "D-ABCDEFGHIJKLMNOPQR");
    lines[1] = "$PFLAC,S,COPIL,Anna Schmid";
    const QList<FlarmCheckLine> checked = checkFlarmLines(lines);
    QCOMPARE(checked.size(), lines.size());
    // A flagged line is prefixed with "MAY FAIL! " (10 characters). An unflagged line gets 10
    // blanks instead, so every sentence starts in the same column.
    QCOMPARE(checked[2].shown, "MAY FAIL! $PFLAC,S,GLIDERID,D-ABCDEFGHIJKLMNOPQR");
    QCOMPARE(checked[2].reasons, QStringList{"Callsign: 20 characters, the device takes 16"});
    // The task-wide reasons stand on the NEWTASK line at index 6, not on any waypoint line.
    QCOMPARE(checked[6].shown, "MAY FAIL! $PFLAC,S,NEWTASK,VANTARI");
    // 7 + 9 × 15 + 7 + 15 × 2 = 179 bytes: within the limit.
    QCOMPARE(checked[6].reasons,
             QStringList{"Task: 13 waypoints between take-off and landing, the device takes 10"});
    // Checks a sample of lines that must stay unmarked: the other declaration lines, the first
    // waypoint and the last one.
    for (int i : {0, 1, 3, 4, 5, 7, 21}) {
      QVERIFY2(checked[i].reasons.isEmpty(), qPrintable(checked[i].reasons.join('|')));
      QCOMPARE(checked[i].shown, QString(10, ' ') + lines[i]);
    }
  }

  // Each row gives a whole file, the index of the line to look at, and that line's expected
  // display and reasons.
  void checkLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("reasons");
    // A placeholder gets "CHECK IT!" rather than "MAY FAIL!", with a "not filled in" reason. A
    // value left to fill in is marked differently from one that breaks a device rule.
    QTest::newRow("placeholder keeps its mark")
        << QStringList{"$PFLAC,S,PILOT, No Pilot Name"} << 0
        << "CHECK IT! $PFLAC,S,PILOT, No Pilot Name" << QStringList{"Pilot Name: not filled in"};
    QTest::newRow("empty glider type")
        << QStringList{"$PFLAC,S,GLIDERTYPE,"} << 0 << "CHECK IT! $PFLAC,S,GLIDERTYPE,"
        << QStringList{"Glider Type: empty"};
    // The check window judges a file's raw lines with the same value rules. So a comma that
    // refusedBeforeWriting would stop before writing is still found in a file that arrives from
    // elsewhere.
    QTest::newRow("comma in a pilot name of a file written elsewhere")
        << QStringList{QString::fromUtf8("$PFLAC,S,PILOT,Müller, Hans")} << 0
        << QString::fromUtf8("MAY FAIL! $PFLAC,S,PILOT,Müller, Hans")
        << QStringList{"Pilot Name: holds a comma \",\", which the device would misread",
                       QString::fromUtf8("Pilot Name: \"ü\" is not plain ASCII, the device may "
                                         "reject it")};
    // A waypoint reason is captioned "Waypoint" plus the line's description, so each ADDWP line
    // names itself. Index 8 is the second waypoint line.
    QTest::newRow("ß in a waypoint name")
        << fileLines(5, QString::fromUtf8("Weißenbur")) << 8
        << QString::fromUtf8("MAY FAIL! $PFLAC,S,ADDWP,4837920N,00925910E,Weißenbur")
        << QStringList{QString::fromUtf8("Waypoint Weißenbur: \"ß\" is not plain ASCII, the "
                                         "device may reject it")};
    // The leading-blank placeholder form gets no "CHECK IT!" mark on a waypoint. The "!" in it is
    // reported as a rule break.
    QTest::newRow("NO POINT holds an exclamation mark")
        << QStringList{"$PFLAC,S,ADDWP,0000000N,00000000E, NO POINT !"} << 0
        << "MAY FAIL! $PFLAC,S,ADDWP,0000000N,00000000E, NO POINT !"
        << QStringList{"Waypoint NO POINT !: \"!\" is not accepted by the device"};
    // 7 + 9 × 12 + 7 + 12 × 6 = 194.
    QTest::newRow("declaration too long")
        << fileLines(12, "ABCDEF") << 6 << "MAY FAIL! $PFLAC,S,NEWTASK,VANTARI"
        << QStringList{"Task: declaration of 194 bytes, the device takes 192"};
    // The first 18 lines keep the declaration and 11 waypoints. A 12th waypoint named "ABCD" is 2
    // bytes shorter than "ABCDEF", so 194 − 2 = 192, exactly the limit, and the NEWTASK line stays
    // unmarked.
    QTest::newRow("declaration at the limit")
        << (fileLines(12, "ABCDEF").mid(0, 18) << "$PFLAC,S,ADDWP,4837920N,00925910E,ABCD") << 6
        << "          $PFLAC,S,NEWTASK,VANTARI" << QStringList{};
    // With no NEWTASK line, the task's reasons move to the first ADDWP line. The leading "x" line
    // puts that waypoint at index 1. 13 waypoints give 11 between take-off and landing.
    QTest::newRow("no task-name line: on the first waypoint")
        << (QStringList{"x"} + fileLines(13).mid(7)) << 1
        << "MAY FAIL! $PFLAC,S,ADDWP,4837920N,00925910E,WP"
        << QStringList{"Task: 11 waypoints between take-off and landing, the device takes 10"};
    // The task's reasons stand on the first task-name line, not on a later one.
    QTest::newRow("two task-name lines: the first")
        << (fileLines(13) << "$PFLAC,S,NEWTASK,SECOND") << 6 << "MAY FAIL! $PFLAC,S,NEWTASK,VANTARI"
        << QStringList{"Task: 11 waypoints between take-off and landing, the device takes 10"};
    // fileLines(13) has 20 lines, so the appended second NEWTASK line is index 20.
    QTest::newRow("two task-name lines: none on the second")
        << (fileLines(13) << "$PFLAC,S,NEWTASK,SECOND") << 20 << "          $PFLAC,S,NEWTASK,SECOND"
        << QStringList{};
    // BAUD is neither a declaration key nor a device setting, so its value is not judged even
    // though it holds "$", "*" and "!".
    QTest::newRow("other sentences are not judged")
        << QStringList{"$PFLAC,S,BAUD,$*!"} << 0 << "          $PFLAC,S,BAUD,$*!" << QStringList{};
    // The device's own settings are judged by their table.
    QTest::newRow("device setting outside its table")
        << QStringList{"$PFLAC,S,RANGE,$*!"} << 0 << "MAY FAIL! $PFLAC,S,RANGE,$*!"
        << QStringList{"Horizontal range: \"$*!\" is not a whole number from 2000 to 25500 m"};
  }
  // QList::value returns a default FlarmCheckLine for an index out of range instead of failing.
  // flarmCheckLines must give the same display text as checkFlarmLines.
  void checkLines() {
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QString, shown);
    QFETCH(QStringList, reasons);
    const QList<FlarmCheckLine> checked = checkFlarmLines(lines);
    QCOMPARE(checked.value(line).shown, shown);
    QCOMPARE(checked.value(line).reasons, reasons);
    QCOMPARE(flarmCheckLines(lines).value(line), shown);
  }

  // refusal is the message that stops "Copy to Drive". A null QString means the rows expect
  // nothing to be refused.
  void refusedBeforeWriting_data() {
    QTest::addColumn<FlarmDeclaration>("declaration");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("refusal");
    // The copilot is left empty. The "all fine" row shows that an empty copilot is not refused.
    const FlarmDeclaration filled{"Hans Meier", "", "D-1234", "LS8", "XY", "STANDARD"};
    // Task entries are "CODE, description" text in flight order. The comma after each code is part
    // of the entry and is not refused.
    const QStringList task{"HAHNWE, Hahnweide TAKE OFF", "KLIPPE, Klippeneck START", "TECK, Teck",
                           "HAHNWE, Hahnweide FINISH", "HAHNWE, Hahnweide LANDING"};
    QTest::newRow("all fine") << filled << task << QString();
    // Long or not ASCII: written, and flagged afterwards.
    FlarmDeclaration flaggedOnly = filled;
    flaggedOnly.gliderId = "D-ABCDEFGHIJKLMNOPQR";
    flaggedOnly.pilot = QString::fromUtf8("Jürgen!");
    QTest::newRow("long or not ASCII is not refused") << flaggedOnly << task << QString();
    // A pointer-to-member table lets one loop put "A*B" into each field in turn and expect that
    // field's caption in the refusal.
    const struct {
      QString FlarmDeclaration::*field;
      const char* caption;
    } fields[] = {{&FlarmDeclaration::pilot, "Pilot Name"},
                  {&FlarmDeclaration::copilot, "CO Pilot Name"},
                  {&FlarmDeclaration::gliderId, "Callsign"},
                  {&FlarmDeclaration::gliderType, "Glider Type"},
                  {&FlarmDeclaration::compId, "Competition ID"},
                  {&FlarmDeclaration::compClass, "Glider Class"}};
    for (const auto& f : fields) {
      FlarmDeclaration d = filled;
      d.*(f.field) = "A*B";
      QTest::addRow("%s", f.caption)
          << d << task << QString("%1: holds \"*\", which the device would misread").arg(f.caption);
    }
    FlarmDeclaration two = filled;
    two.pilot = QString::fromUtf8("Müller, Hans");
    two.compId = "$";
    // Two fields break the rules, but only one refusal comes back: the first field, pilot before
    // compId. Within that field it is the comma reason, not the "ü" one.
    QTest::newRow("the first field is named")
        << two << task << "Pilot Name: holds a comma \",\", which the device would misread";
    QStringList dollar = task;
    dollar[2] = "TE$T, Test";
    // A refused task entry is captioned "Turnpoint" plus the whole entry text.
    QTest::newRow("task entry")
        << filled << dollar << "Turnpoint TE$T, Test: holds \"$\", which the device would misread";
    QStringList noPoint = task;
    noPoint[1] = "NO POINT, START";
    // A " NO POINT"-style entry in the task is not refused.
    QTest::newRow("NO POINT entry passes") << filled << noPoint << QString();
  }
  void refusedBeforeWriting() {
    QFETCH(FlarmDeclaration, declaration);
    QFETCH(QStringList, entries);
    QFETCH(QString, refusal);
    // firstCardRefusal returns an empty std::optional when nothing is refused. value_or turns that
    // into the null QString the rows use.
    QCOMPARE(firstCardRefusal(declaration, entries).value_or(QString()), refusal);
  }

  // Each entry of kCardLimits must map its line key back to its own CardValue, which keeps the
  // table and the lookup in step. RANGE, a device-setting key, gives no CardValue.
  void keysOfTheLines() {
    for (const CardValueLimit& limit : kCardLimits.values)
      QVERIFY(cardValueOfKey(QString::fromUtf16(limit.key)) == limit.value);
    QVERIFY(!cardValueOfKey(u"RANGE"));
  }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(CardRulesTest)
#include "cardrules_test.moc"
