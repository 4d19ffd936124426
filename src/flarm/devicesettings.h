#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vantari {

// The settings of the FLARM device itself that FLARMCFG.TXT can carry besides the declaration,
// in the order their lines go onto the card.
enum class DeviceSetting { AircraftType, Privacy, Tracking, LogInterval, Range, IcaoAddress };
inline constexpr int kDeviceSettingCount = 6;
inline constexpr DeviceSetting kDeviceSettings[kDeviceSettingCount] = {
    DeviceSetting::AircraftType, DeviceSetting::Privacy, DeviceSetting::Tracking,
    DeviceSetting::LogInterval,  DeviceSetting::Range,   DeviceSetting::IcaoAddress};

// The first choice of every setting: no line, the device keeps what it has.
inline constexpr char16_t kLeaveAsDevice[] = u"Leave as the device has it";
// The address the device reads as "use your own".
inline constexpr char16_t kOwnDeviceId[] = u"FFFFFF";

// How a setting's value is chosen: from a list, as a whole number in a range, or as a
// hexadecimal address.
enum class DeviceValueKind { Choice, Number, Address };

struct DeviceChoice {
  const char16_t* value;  // as written on the card
  const char16_t* label;  // as the dialog offers it
};

struct DeviceSettingRule {
  DeviceSetting setting;
  const char16_t* key;      // "ACFT" for "$PFLAC,S,ACFT,2"
  const char16_t* caption;  // the dialog's label, which names the setting in every message
  DeviceValueKind kind;
  const DeviceChoice* choices;  // Choice and Address: the values offered after the first
  int choiceCount;
  int min;           // Number: the smallest value the device takes
  int max;           // Number: the largest
  const char* unit;  // Number: " s", " m"
};

const DeviceSettingRule& deviceSettingRule(DeviceSetting setting);
// The setting whose line has this key; nothing for other keys.
std::optional<DeviceSetting> deviceSettingOfKey(QStringView key);

// Why `value`, as it stands after the key on a card, is not one the device takes, begun with the
// setting's caption ("Aircraft type: "5" is not one of the values the device takes: ..."); empty
// for a value in the table.
QString deviceValueReason(DeviceSetting setting, const QString& value);

// A value typed or picked in the dialog, as it goes onto the card: a number without blanks,
// thousands separators or unit, an address of 1 to 6 hexadecimal digits in capitals filled to
// 6 with leading zeros. Nothing when the device would not take it.
std::optional<QString> deviceValueFromInput(DeviceSetting setting, const QString& typed);
// Why a typed value is refused, naming the field; empty when it is taken.
QString deviceInputRefusal(DeviceSetting setting, const QString& typed);

// How a value is shown to the pilot: the choice's label, a number with its unit, the address.
QString deviceValueLabel(DeviceSetting setting, const QString& value);

// The settings chosen for the device: per setting its value as written on the card, or a null
// text when it is left as the device has it.
class FlarmDeviceSettings {
 public:
  QString value(DeviceSetting setting) const { return values_[size_t(setting)]; }
  void set(DeviceSetting setting, const QString& value) { values_[size_t(setting)] = value; }
  void leave(DeviceSetting setting) { values_[size_t(setting)] = QString(); }
  bool isLeft(DeviceSetting setting) const { return values_[size_t(setting)].isNull(); }
  // Every setting left as the device has it.
  bool allLeft() const;
  bool operator==(const FlarmDeviceSettings& other) const { return values_ == other.values_; }

 private:
  std::array<QString, kDeviceSettingCount> values_;
};

// The lines of the chosen settings, in the table's order ("$PFLAC,S,ACFT,2"). A value the
// device would not take writes no line.
QStringList deviceSettingLines(const FlarmDeviceSettings& settings);
// FLARMCFG.TXT with the chosen settings: their lines first, then `fileLines` (the declaration and
// the task) unchanged. With every setting left, `fileLines` as they are.
QStringList withDeviceSettings(const FlarmDeviceSettings& settings, const QStringList& fileLines);

// The device setting a line of FLARMCFG.TXT sets, with its value; nothing for other lines.
struct DeviceSettingLine {
  DeviceSetting setting;
  QString value;
};
std::optional<DeviceSettingLine> deviceSettingOfLine(const QString& line);

// The settings a card's FLARMCFG.TXT holds: per setting the last line whose value the device
// takes (the device reads the file from the top, so a later line wins).
FlarmDeviceSettings deviceSettingsOnCard(const QStringList& fileLines);

// The chosen settings as a pilot reads them, one "Caption: label" per setting that is not left.
QStringList describeDeviceSettings(const FlarmDeviceSettings& settings);

}  // namespace vantari
