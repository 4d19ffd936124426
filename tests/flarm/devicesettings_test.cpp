// The FLARM device's own settings: the lines they put on the card, the values the device takes,
// what the dialog accepts, the check of a hand-edited file and what is read back from a card.
#include <QtTest>

#include "core/textfile.h"
#include "cup/cupfile.h"
#include "flarm/cardcheck.h"
#include "flarm/cardrules.h"
#include "flarm/devicesettings.h"
#include "flarm/flarmconfig.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::fixturePath;
using vantari::test::readFile;

// Registers both types with Qt's meta-type system so the _data slots can use them as QTest
// columns.
Q_DECLARE_METATYPE(vantari::FlarmDeviceSettings)
Q_DECLARE_METATYPE(vantari::DeviceSetting)

namespace {

// Every cardBytes row needs the task file. If it is missing, qFatal stops the whole run instead of
// letting each row fail on its own. The lines go through normaliseCupLines before composing.
QStringList fixtureCupLines() {
  std::optional<TextFile> file = readTextFile(fixturePath("flarmtask.cup"));
  if (!file)
    qFatal("flarmtask.cup missing");
  return normaliseCupLines(file->lines);
}

// The trailing blank and the "ü" in the pilot name stay as they are. cardBytes compares the output
// with fivepoint.txt byte for byte, so this declaration and kFivePoints must match that fixture.
const FlarmDeclaration kFilled{
    QString::fromUtf8("Jürgen Müller "), "Anna Schmid", "D-1234", "LS8", "XY", "STANDARD"};
// The double blank in "Hahnweide  Kirchheim" is part of what fivepoint.txt expects.
const QStringList kFivePoints{"HAHNWE, Hahnweide  Kirchheim TAKE OFF", "KLIPPE, Klippeneck START",
                              "TECK, Teck", "HAHNWE, Hahnweide  Kirchheim FINISH",
                              "HAHNWE, Hahnweide  Kirchheim LANDING"};

// Builds the settings by calling set once for each pair, in the order given. A setting not named
// is left as a default-constructed FlarmDeviceSettings has it.
FlarmDeviceSettings with(std::initializer_list<std::pair<DeviceSetting, QString>> values) {
  FlarmDeviceSettings s;
  for (const auto& [setting, value] : values)
    s.set(setting, value);
  return s;
}

}  // namespace

// cupLines is read once in initTestCase and shared by every cardBytes row.
class DeviceSettingsTest : public QObject {
  Q_OBJECT

  QStringList cupLines;

 private Q_SLOTS:
  // initTestCase runs before any other slot, so cupLines is filled before cardBytes needs it.
  void initTestCase() { cupLines = fixtureCupLines(); }

  // The whole file: the chosen settings' lines first, then the declaration byte for byte as
  // without them (fivepoint.txt is the file as written before the settings existed).
  void cardBytes_data() {
    // head holds the bytes expected before the declaration. Each setting line ends in CR LF, like
    // the declaration lines in fivepoint.txt.
    QTest::addColumn<FlarmDeviceSettings>("settings");
    QTest::addColumn<QByteArray>("head");
    // With no settings, the file must equal fivepoint.txt exactly.
    QTest::newRow("none") << FlarmDeviceSettings{} << QByteArray();
    QTest::newRow("aircraft type alone")
        << with({{DeviceSetting::AircraftType, "2"}}) << QByteArray("$PFLAC,S,ACFT,2\r\n");
    QTest::newRow("privacy alone")
        << with({{DeviceSetting::Privacy, "1"}}) << QByteArray("$PFLAC,S,PRIV,1\r\n");
    QTest::newRow("tracking alone")
        << with({{DeviceSetting::Tracking, "0"}}) << QByteArray("$PFLAC,S,NOTRACK,0\r\n");
    QTest::newRow("log interval alone")
        << with({{DeviceSetting::LogInterval, "4"}}) << QByteArray("$PFLAC,S,LOGINT,4\r\n");
    QTest::newRow("range alone") << with({{DeviceSetting::Range, "25500"}})
                                 << QByteArray("$PFLAC,S,RANGE,25500\r\n");
    QTest::newRow("address alone")
        << with({{DeviceSetting::IcaoAddress, "3C4A5B"}}) << QByteArray("$PFLAC,S,ID,3C4A5B\r\n");
    // FFFFFF is written like any other address. The dialog maps "use the device's own ID" to it
    // (see typedValues).
    QTest::newRow("device's own address")
        << with({{DeviceSetting::IcaoAddress, "FFFFFF"}}) << QByteArray("$PFLAC,S,ID,FFFFFF\r\n");
    // Set in another order than the table's: the lines still follow the table.
    QTest::newRow("all, in the table's order")
        << with({{DeviceSetting::IcaoAddress, "FFFFFF"},
                 {DeviceSetting::Range, "2000"},
                 {DeviceSetting::LogInterval, "1"},
                 {DeviceSetting::Tracking, "1"},
                 {DeviceSetting::Privacy, "0"},
                 {DeviceSetting::AircraftType, "15"}})
        << QByteArray(
               "$PFLAC,S,ACFT,15\r\n$PFLAC,S,PRIV,0\r\n$PFLAC,S,NOTRACK,1\r\n$PFLAC,S,LOGINT,1\r\n"
               "$PFLAC,S,RANGE,2000\r\n$PFLAC,S,ID,FFFFFF\r\n");
    // With only three settings set, the lines still follow the table's order, and the unset ones
    // leave no gap.
    QTest::newRow("tow plane, privacy on, 4 s")
        << with({{DeviceSetting::AircraftType, "2"},
                 {DeviceSetting::Privacy, "1"},
                 {DeviceSetting::LogInterval, "4"}})
        << QByteArray("$PFLAC,S,ACFT,2\r\n$PFLAC,S,PRIV,1\r\n$PFLAC,S,LOGINT,4\r\n");
  }
  // The declaration is composed first and the settings are then put in front of it. complete()
  // must hold, or the comparison would run against a partial file.
  void cardBytes() {
    QFETCH(FlarmDeviceSettings, settings);
    QFETCH(QByteArray, head);
    const FlarmConfig config = composeFlarmConfig(kFilled, kFivePoints, cupLines);
    QVERIFY(config.complete());
    // The expected bytes are the setting lines followed by the unchanged fixture, so the settings
    // never alter the declaration.
    QCOMPARE(encodeFlarmConfig(withDeviceSettings(settings, config.lines)),
             head + readFile(fixturePath("fivepoint.txt")));
  }

  // A value outside the table writes no line: nothing but the table's values reaches the card,
  // so no comma, "$", "*" or control character can.
  void valueOutsideTheTableWritesNoLine_data() {
    QTest::addColumn<DeviceSetting>("setting");
    QTest::addColumn<QString>("value");
    QTest::newRow("comma") << DeviceSetting::AircraftType << "2,3";
    QTest::newRow("dollar") << DeviceSetting::Privacy << "$1";
    QTest::newRow("asterisk") << DeviceSetting::LogInterval << "4*";
    // A line break followed by a second sentence would add a PRIV line if it passed. The whole
    // value is dropped instead.
    QTest::newRow("line break") << DeviceSetting::Range << "5000\r\n$PFLAC,S,PRIV,1";
    QTest::newRow("tab") << DeviceSetting::IcaoAddress << "ABC\tDE";
    QTest::newRow("empty") << DeviceSetting::IcaoAddress << "";
    QTest::newRow("number with unit") << DeviceSetting::LogInterval << "4 s";
    // 4 is not in the list of aircraft types the device takes (see valuesTheDeviceTakes_data).
    QTest::newRow("type not offered") << DeviceSetting::AircraftType << "4";
    QTest::newRow("log interval 9") << DeviceSetting::LogInterval << "9";
    QTest::newRow("address of five digits") << DeviceSetting::IcaoAddress << "ABCDE";
  }
  // Each row sets a value outside the table on one setting.
  void valueOutsideTheTableWritesNoLine() {
    QFETCH(DeviceSetting, setting);
    QFETCH(QString, value);
    // Tracking is set to a valid "1" first. The expected output then shows that only the bad
    // setting's line is dropped, not every line.
    FlarmDeviceSettings settings = with({{DeviceSetting::Tracking, "1"}});
    // set stores the value as given. The table check happens when deviceSettingLines builds the
    // lines.
    settings.set(setting, value);
    QCOMPARE(deviceSettingLines(settings), QStringList{"$PFLAC,S,NOTRACK,1"});
  }

  // What the device takes after the key, at the edges of each range.
  void valuesTheDeviceTakes_data() {
    // The reason column is empty when the device takes the value.
    QTest::addColumn<DeviceSetting>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");  // empty: taken
    const DeviceSetting acft = DeviceSetting::AircraftType;
    // The accepted aircraft types, exactly as they are listed in the reason.
    const QString types = "1, 2, 3, 6, 7, 8, 9, 11, 12, 13, 15";
    for (const char* v : {"1", "2", "3", "6", "7", "8", "9", "11", "12", "13", "15"})
      QTest::newRow(qPrintable(QString("ACFT %1").arg(v))) << acft << v << "";
    // "02", " 2" and "" are refused, so the value must match an entry exactly. Leading zeros and
    // blanks are not tolerated here, though the dialog strips them (typedValues).
    for (const char* v : {"0", "4", "5", "10", "14", "16", "02", " 2", ""})
      QTest::newRow(qPrintable(QString("ACFT '%1'").arg(v)))
          << acft << v
          << QString("Aircraft type: \"%1\" is not one of the values the device takes: %2")
                 .arg(v, types);
    QTest::newRow("PRIV 0") << DeviceSetting::Privacy << "0"
                            << "";
    QTest::newRow("PRIV 1") << DeviceSetting::Privacy << "1"
                            << "";
    QTest::newRow("PRIV 2") << DeviceSetting::Privacy << "2"
                            << "Privacy (stealth): \"2\" is not one of the values the device "
                               "takes: 0, 1";
    QTest::newRow("NOTRACK 1") << DeviceSetting::Tracking << "1"
                               << "";
    QTest::newRow("NOTRACK yes") << DeviceSetting::Tracking << "yes"
                                 << "Tracking by ground stations: \"yes\" is not one of the "
                                    "values the device takes: 0, 1";
    const QString logint = "Flight log interval: \"%1\" is not a whole number from 1 to 8 s";
    QTest::newRow("LOGINT 0") << DeviceSetting::LogInterval << "0" << logint.arg("0");
    QTest::newRow("LOGINT 1") << DeviceSetting::LogInterval << "1"
                              << "";
    QTest::newRow("LOGINT 8") << DeviceSetting::LogInterval << "8"
                              << "";
    QTest::newRow("LOGINT 9") << DeviceSetting::LogInterval << "9" << logint.arg("9");
    // A negative number and a decimal both get the same range wording.
    QTest::newRow("LOGINT -1") << DeviceSetting::LogInterval << "-1" << logint.arg("-1");
    QTest::newRow("LOGINT 4.5") << DeviceSetting::LogInterval << "4.5" << logint.arg("4.5");
    const QString range = "Horizontal range: \"%1\" is not a whole number from 2000 to 25500 m";
    QTest::newRow("RANGE 1999") << DeviceSetting::Range << "1999" << range.arg("1999");
    QTest::newRow("RANGE 2000") << DeviceSetting::Range << "2000"
                                << "";
    QTest::newRow("RANGE 25500") << DeviceSetting::Range << "25500"
                                 << "";
    QTest::newRow("RANGE 25501") << DeviceSetting::Range << "25501" << range.arg("25501");
    // A grouping comma is refused at this stage. The dialog accepts "25,500 m" and turns it into
    // "25500".
    QTest::newRow("RANGE 25,500") << DeviceSetting::Range << "25,500" << range.arg("25,500");
    // An 11-digit value, larger than a 32-bit int, still gets the plain range reason.
    QTest::newRow("RANGE huge") << DeviceSetting::Range << "99999999999"
                                << range.arg("99999999999");
    const QString id = "ICAO aircraft address: \"%1\" is not 6 hexadecimal digits";
    QTest::newRow("ID 3C4A5B") << DeviceSetting::IcaoAddress << "3C4A5B"
                               << "";
    // The device rule accepts lower-case hex. The dialog and the card reader store it in upper
    // case.
    QTest::newRow("ID lower case") << DeviceSetting::IcaoAddress << "3c4a5b"
                                   << "";
    QTest::newRow("ID FFFFFF") << DeviceSetting::IcaoAddress << "FFFFFF"
                               << "";
    // The device rule wants exactly six digits. The dialog pads shorter input with zeros instead.
    QTest::newRow("ID five digits") << DeviceSetting::IcaoAddress << "C4A5B" << id.arg("C4A5B");
    QTest::newRow("ID seven digits")
        << DeviceSetting::IcaoAddress << "3C4A5B0" << id.arg("3C4A5B0");
    QTest::newRow("ID G") << DeviceSetting::IcaoAddress << "3C4A5G" << id.arg("3C4A5G");
  }
  // Judges the value as it stands on the card, after the key.
  void valuesTheDeviceTakes() {
    QFETCH(DeviceSetting, setting);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QCOMPARE(deviceValueReason(setting, value), reason);
  }

  // What the dialog makes of a typed value; refused ones name the field.
  void typedValues_data() {
    // value is a null QString when the dialog refuses the input. refusal is empty when the input
    // is taken.
    QTest::addColumn<DeviceSetting>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");  // null: refused
    QTest::addColumn<QString>("refusal");
    const QString logint = "Flight log interval: \"%1\" is not a whole number from 1 to 8 s";
    QTest::newRow("4") << DeviceSetting::LogInterval << "4"
                       << "4"
                       << "";
    // Surrounding blanks and the unit "s" are dropped: " 4 s " becomes "4".
    QTest::newRow("4 s") << DeviceSetting::LogInterval << " 4 s "
                         << "4"
                         << "";
    // The leading zero is dropped, so "08" becomes "8". The device rule itself would refuse "08".
    QTest::newRow("08") << DeviceSetting::LogInterval << "08"
                        << "8"
                        << "";
    QTest::newRow("0") << DeviceSetting::LogInterval << "0" << QString() << logint.arg("0");
    QTest::newRow("12") << DeviceSetting::LogInterval << "12" << QString() << logint.arg("12");
    QTest::newRow("4,5") << DeviceSetting::LogInterval << "4,5" << QString() << logint.arg("4,5");
    QTest::newRow("4$") << DeviceSetting::LogInterval << "4$" << QString() << logint.arg("4$");
    const QString range = "Horizontal range: \"%1\" is not a whole number from 2000 to 25500 m";
    // The grouping comma and the unit are removed: "25,500 m" becomes "25500".
    QTest::newRow("25,500 m") << DeviceSetting::Range << "25,500 m"
                              << "25500"
                              << "";
    QTest::newRow("3000") << DeviceSetting::Range << "3000"
                          << "3000"
                          << "";
    QTest::newRow("2,00") << DeviceSetting::Range << "2,00" << QString() << range.arg("2,00");
    QTest::newRow("30000") << DeviceSetting::Range << "30000" << QString() << range.arg("30000");
    // The dialog's wording says "1 to 6" where the device rule says "6", because short input is
    // padded: "abc" becomes "000ABC".
    const QString id = "ICAO aircraft address: \"%1\" is not 1 to 6 hexadecimal digits";
    QTest::newRow("abc") << DeviceSetting::IcaoAddress << "abc"
                         << "000ABC"
                         << "";
    QTest::newRow("3c4a5b") << DeviceSetting::IcaoAddress << "3c4a5b"
                            << "3C4A5B"
                            << "";
    // Blanks and a trailing line break from a paste are trimmed before the digits are judged.
    QTest::newRow("pasted with blanks") << DeviceSetting::IcaoAddress << " 3C4A5B\n"
                                        << "3C4A5B"
                                        << "";
    QTest::newRow("own ID") << DeviceSetting::IcaoAddress << "use the device's own ID"
                            << "FFFFFF"
                            << "";
    QTest::newRow("seven digits") << DeviceSetting::IcaoAddress << "3C4A5B0" << QString()
                                  << id.arg("3C4A5B0");
    QTest::newRow("not hex") << DeviceSetting::IcaoAddress << "3C4A5G" << QString()
                             << id.arg("3C4A5G");
    QTest::newRow("comma") << DeviceSetting::IcaoAddress << "3C,4A" << QString() << id.arg("3C,4A");
    QTest::newRow("asterisk") << DeviceSetting::IcaoAddress << "3C*4A" << QString()
                              << id.arg("3C*4A");
    QTest::newRow("control character") << DeviceSetting::IcaoAddress
                                       << "3C\x01"
                                          "4A"
                                       << QString()
                                       << id.arg(
                                              "3C\x01"
                                              "4A");
    // The words "tow plane" become "2", the same value describeDeviceSettings shows as "tow
    // plane".
    QTest::newRow("tow plane") << DeviceSetting::AircraftType << "tow plane"
                               << "2"
                               << "";
  }
  // Each taken value must also pass deviceValueReason, so the dialog never yields a value that
  // would write no line. deviceInputRefusal must agree with deviceValueFromInput: it is empty
  // exactly when a value is taken.
  void typedValues() {
    QFETCH(DeviceSetting, setting);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    const std::optional<QString> taken = deviceValueFromInput(setting, typed);
    QCOMPARE(taken.has_value(), !value.isNull());
    if (taken) {
      QCOMPARE(*taken, value);
      QVERIFY(deviceValueReason(setting, *taken).isEmpty());
    }
    QCOMPARE(deviceInputRefusal(setting, typed), refusal);
  }

  // A hand-edited file: the check window marks a setting line whose value is outside the table,
  // says why, and leaves the lines the device takes unmarked.
  void checkMarksValuesOutsideTheTable() {
    // Setting lines with values outside the table are mixed with ones the device takes and with
    // declaration lines. LOGINT 12, RANGE 30000 and the five-digit ID are expected to be marked.
    const QStringList file{"$PFLAC,S,ACFT,2",         "$PFLAC,S,LOGINT,12", "$PFLAC,S,RANGE,30000",
                           "$PFLAC,S,ID,3C4A5",       "$PFLAC,S,PRIV,1",    "$PFLAC,S,PILOT,Anna",
                           "$PFLAC,S,NEWTASK,VANTARI"};
    const QList<FlarmCheckLine> checked = checkFlarmLines(file);
    QCOMPARE(checked.size(), file.size());
    // A setting the device takes gets the 10-blank prefix and no reason.
    QCOMPARE(checked.at(0).shown, "          $PFLAC,S,ACFT,2");
    QVERIFY(checked.at(0).reasons.isEmpty());
    QCOMPARE(checked.at(1).shown, "MAY FAIL! $PFLAC,S,LOGINT,12");
    QCOMPARE(checked.at(1).reasons,
             QStringList{"Flight log interval: \"12\" is not a whole number from 1 to 8 s"});
    QCOMPARE(checked.at(2).shown, "MAY FAIL! $PFLAC,S,RANGE,30000");
    QCOMPARE(checked.at(2).reasons,
             QStringList{"Horizontal range: \"30000\" is not a whole number from 2000 to 25500 m"});
    QCOMPARE(checked.at(3).shown, "MAY FAIL! $PFLAC,S,ID,3C4A5");
    QCOMPARE(checked.at(3).reasons,
             QStringList{"ICAO aircraft address: \"3C4A5\" is not 6 hexadecimal digits"});
    QVERIFY(checked.at(4).reasons.isEmpty());
    QVERIFY(checked.at(5).reasons.isEmpty());
    // cardSettingReason judges only device-setting keys. PILOT gives nullopt even with "12", a
    // value LOGINT would refuse.
    QCOMPARE(cardSettingReason("$PFLAC,S,PILOT,12"), std::nullopt);
    QCOMPARE(cardSettingReason("$PFLAC,S,ACFT,4"),
             QString("Aircraft type: \"4\" is not one of the values the device takes: 1, 2, 3, "
                     "6, 7, 8, 9, 11, 12, 13, 15"));
  }

  // Read back from a card: the last line of a key the device takes wins; lines outside the
  // table and other keys are not taken.
  void settingsReadFromACard() {
    // ACFT appears three times. The last value, 5, is outside the table and is skipped, so 2 wins.
    // LOGINT 9 is outside its range. The RANGE line without "$" and the RANGE line without a value
    // are both skipped, so Range stays unset.
    const QStringList file{"$PFLAC,S,ACFT,1",  "$PFLAC,S,PRIV,1",    "$PFLAC,S,ACFT,2",
                           "$PFLAC,S,ACFT,5",  "$PFLAC,S,LOGINT,9",  "$PFLAC,S,ID,3c4a5b",
                           "$PFLAC,S,PILOT,X", "PFLAC,S,RANGE,5000", "$PFLAC,S,RANGE"};
    const FlarmDeviceSettings read = deviceSettingsOnCard(file);
    QCOMPARE(read.value(DeviceSetting::AircraftType), QString("2"));
    QCOMPARE(read.value(DeviceSetting::Privacy), QString("1"));
    QVERIFY(read.isLeft(DeviceSetting::Tracking));
    QVERIFY(read.isLeft(DeviceSetting::LogInterval));
    QVERIFY(read.isLeft(DeviceSetting::Range));
    // The address is read back in upper case: "3c4a5b" becomes "3C4A5B".
    QCOMPARE(read.value(DeviceSetting::IcaoAddress), QString("3C4A5B"));
    // Only the set settings are described, in the table's order, with their values as words: type
    // 2 is "tow plane" and privacy 1 is "on".
    QCOMPARE(describeDeviceSettings(read),
             (QStringList{"Aircraft type: tow plane", "Privacy (stealth): on",
                          "ICAO aircraft address: 3C4A5B"}));
    // A file with no device-setting keys leaves every setting unset.
    QVERIFY(deviceSettingsOnCard({"$PFLAC,S,PILOT,A", "$PFLAC,S,NEWTASK,VANTARI"}).allLeft());
  }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(DeviceSettingsTest)
#include "devicesettings_test.moc"
