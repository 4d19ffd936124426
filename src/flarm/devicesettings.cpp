/*
 * Describes the device's own settings in one table, kRules, and uses it both ways. It checks
 * values read from a FLARMCFG.TXT file or typed by the pilot, and it writes or describes the
 * chosen values. Each rule gives the sentence key, the caption, the kind of value (a choice, a
 * ranged number or a hex address) and its choices, range and unit. deviceValueFromInput turns
 * typed text into the form a file line carries, and deviceSettingLines writes only values that
 * pass deviceValueReason. In FlarmDeviceSettings a null string means the setting is left as it is.
 */
#include "flarm/devicesettings.h"

#include <QRegularExpression>

#include "flarm/cardrules.h"

namespace vantari {

namespace {

// Value and label pairs: the value is what the file line carries, and the label is what the dialog
// shows and what a typed choice may match.
constexpr DeviceChoice kAircraftTypes[] = {
    {u"1", u"glider"},           {u"2", u"tow plane"},
    {u"3", u"helicopter"},       {u"6", u"hang glider"},
    {u"7", u"paraglider"},       {u"8", u"powered aircraft"},
    {u"9", u"jet or turboprop"}, {u"11", u"balloon"},
    {u"12", u"airship"},         {u"13", u"unmanned aircraft"},
    {u"15", u"static obstacle"},
};
constexpr DeviceChoice kPrivacy[] = {{u"0", u"off"}, {u"1", u"on"}};
constexpr DeviceChoice kTracking[] = {{u"0", u"allowed"}, {u"1", u"not allowed"}};
// The only named choice for the address setting, picked by its label; other addresses are typed as
// hex digits.
constexpr DeviceChoice kAddresses[] = {{kOwnDeviceId, u"use the device's own ID"}};

// deviceSettingRule indexes this array by the enum value, so the rows must stay in DeviceSetting
// order.
constexpr DeviceSettingRule kRules[kDeviceSettingCount] = {
    {DeviceSetting::AircraftType, u"ACFT", u"Aircraft type", DeviceValueKind::Choice,
     kAircraftTypes, int(std::size(kAircraftTypes)), 0, 0, ""},
    {DeviceSetting::Privacy, u"PRIV", u"Privacy (stealth)", DeviceValueKind::Choice, kPrivacy,
     int(std::size(kPrivacy)), 0, 0, ""},
    {DeviceSetting::Tracking, u"NOTRACK", u"Tracking by ground stations", DeviceValueKind::Choice,
     kTracking, int(std::size(kTracking)), 0, 0, ""},
    {DeviceSetting::LogInterval, u"LOGINT", u"Flight log interval", DeviceValueKind::Number,
     nullptr, 0, 1, 8, " s"},
    {DeviceSetting::Range, u"RANGE", u"Horizontal range", DeviceValueKind::Number, nullptr, 0, 2000,
     25500, " m"},
    {DeviceSetting::IcaoAddress, u"ID", u"ICAO aircraft address", DeviceValueKind::Address,
     kAddresses, int(std::size(kAddresses)), 0, 0, ""},
};

constexpr QStringView kSentence = u"$PFLAC,S,";

QString caption(const DeviceSettingRule& rule) {
  return QString::fromUtf16(rule.caption);
}

QString quoted(const QString& s) {
  return QLatin1Char('"') + s + QLatin1Char('"');
}

// A whole number of decimal digits only, within the rule's range.
std::optional<int> numberInRange(const DeviceSettingRule& rule, const QString& digits) {
  // At most nine digits keep toInt within int range. No sign, spaces or separators pass, but
  // leading zeros do: "08" is 8.
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,9}$"));
  if (!kDigits.match(digits).hasMatch())
    return std::nullopt;
  const int n = digits.toInt();
  if (n < rule.min || n > rule.max)
    return std::nullopt;
  return n;
}

bool isHexAddress(const QString& text, int minDigits) {
  // Built on each call because minDigits varies: 6 for a value read from a file, 1 for typed
  // input.
  const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{%1,6}$").arg(minDigits));
  return hex.match(text).hasMatch();
}

QString rangeText(const DeviceSettingRule& rule) {
  return QStringLiteral("%1 to %2").arg(rule.min).arg(rule.max);
}

}  // namespace

const DeviceSettingRule& deviceSettingRule(DeviceSetting setting) {
  // Correct only because kRules is laid out in enum order.
  return kRules[size_t(setting)];
}

std::optional<DeviceSetting> deviceSettingOfKey(QStringView key) {
  for (const DeviceSettingRule& rule : kRules) {
    if (key == QStringView(rule.key))
      return rule.setting;
  }
  return std::nullopt;
}

QString deviceValueReason(DeviceSetting setting, const QString& value) {
  const DeviceSettingRule& rule = deviceSettingRule(setting);
  const QString head = caption(rule) + QStringLiteral(": ") + quoted(value);
  switch (rule.kind) {
    case DeviceValueKind::Choice: {
      QStringList offered;
      for (int i = 0; i < rule.choiceCount; ++i) {
        // Matching is exact and case-sensitive, so "07" is not "7".
        if (value == QStringView(rule.choices[i].value))
          return {};
        offered << QString::fromUtf16(rule.choices[i].value);
      }
      // Example: ACFT "4" gives Aircraft type: "4" is not one of the values the device takes: 1,
      // 2, 3, 6, 7, 8, 9, 11, 12, 13, 15.
      return head + QStringLiteral(" is not one of the values the device takes: ") +
             offered.join(QStringLiteral(", "));
    }
    case DeviceValueKind::Number:
      if (numberInRange(rule, value))
        return {};
      // Example: LOGINT "9" gives Flight log interval: "9" is not a whole number from 1 to 8 s.
      return head + QStringLiteral(" is not a whole number from %1%2")
                        .arg(rangeText(rule), QLatin1String(rule.unit));
    case DeviceValueKind::Address:
      // A file line must carry all six digits; typed input may be shorter and is padded by
      // deviceValueFromInput.
      if (isHexAddress(value, 6))
        return {};
      return head + QStringLiteral(" is not 6 hexadecimal digits");
  }
  return {};
}

std::optional<QString> deviceValueFromInput(DeviceSetting setting, const QString& typed) {
  const DeviceSettingRule& rule = deviceSettingRule(setting);
  QString text = typed.trimmed();
  switch (rule.kind) {
    case DeviceValueKind::Choice:
      for (int i = 0; i < rule.choiceCount; ++i) {
        // Either the stored value or the label shown in the dialog is accepted, both compared
        // exactly.
        if (text == QStringView(rule.choices[i].value) ||
            text == QStringView(rule.choices[i].label))
          return QString::fromUtf16(rule.choices[i].value);
      }
      return std::nullopt;
    case DeviceValueKind::Number: {
      // "4 s", "25,500 m": the unit and the thousands separators as the dialog shows them.
      const QString unit = QString::fromLatin1(rule.unit).trimmed();
      // The unit is compared trimmed and without regard to case; a rule without a unit has an
      // empty one, and then nothing is cut. Example: "25,500 m" loses "m", then the grouping
      // commas, giving "25500".
      if (text.endsWith(unit, Qt::CaseInsensitive))
        text = text.chopped(unit.size()).trimmed();
      // Only properly grouped thousands are stripped: "2,5000" keeps its comma and then fails the
      // digit check.
      static const QRegularExpression kThousands(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+$"));
      if (kThousands.match(text).hasMatch())
        text.remove(QLatin1Char(','));
      const std::optional<int> n = numberInRange(rule, text);
      if (!n)
        return std::nullopt;
      // Returned as the parsed number, so "08" is stored as "8".
      return QString::number(*n);
    }
    case DeviceValueKind::Address:
      for (int i = 0; i < rule.choiceCount; ++i) {
        if (text == QStringView(rule.choices[i].label))
          return QString::fromUtf16(rule.choices[i].value);
      }
      if (!isHexAddress(text, 1))
        return std::nullopt;
      // Upper-cased and padded on the left, so "abc" becomes "000ABC".
      return text.toUpper().rightJustified(6, QLatin1Char('0'));
  }
  return std::nullopt;
}

QString deviceInputRefusal(DeviceSetting setting, const QString& typed) {
  // Refuses exactly what deviceValueFromInput rejects, so the dialog's message and its parsing
  // agree.
  if (deviceValueFromInput(setting, typed))
    return {};
  const DeviceSettingRule& rule = deviceSettingRule(setting);
  const QString head = caption(rule) + QStringLiteral(": ") + quoted(typed.trimmed());
  switch (rule.kind) {
    case DeviceValueKind::Choice:
      return head + QStringLiteral(" is not one of the choices");
    case DeviceValueKind::Number:
      return head + QStringLiteral(" is not a whole number from %1%2")
                        .arg(rangeText(rule), QLatin1String(rule.unit));
    case DeviceValueKind::Address:
      return head + QStringLiteral(" is not 1 to 6 hexadecimal digits");
  }
  return {};
}

QString deviceValueLabel(DeviceSetting setting, const QString& value) {
  const DeviceSettingRule& rule = deviceSettingRule(setting);
  for (int i = 0; i < rule.choiceCount; ++i) {
    if (value == QStringView(rule.choices[i].value))
      return QString::fromUtf16(rule.choices[i].label);
  }
  // Numbers get their unit back, so "4" shows as "4 s"; other values outside the choices show as
  // they are.
  if (rule.kind == DeviceValueKind::Number)
    return value + QLatin1String(rule.unit);
  return value;
}

bool FlarmDeviceSettings::allLeft() const {
  // A null string means left; an empty but non-null value counts as set.
  return std::all_of(values_.begin(), values_.end(), [](const QString& v) { return v.isNull(); });
}

QStringList deviceSettingLines(const FlarmDeviceSettings& settings) {
  QStringList lines;
  for (const DeviceSettingRule& rule : kRules) {
    const QString value = settings.value(rule.setting);
    // Only a value of the table goes out: nothing else can carry a separator onto the card.
    if (value.isNull() || !deviceValueReason(rule.setting, value).isEmpty())
      continue;
    lines << kSentence.toString() + QString::fromUtf16(rule.key) + QLatin1Char(',') + value;
  }
  return lines;
}

QStringList withDeviceSettings(const FlarmDeviceSettings& settings, const QStringList& fileLines) {
  // The setting lines are put before the file's own lines.
  return deviceSettingLines(settings) + fileLines;
}

std::optional<DeviceSettingLine> deviceSettingOfLine(const QString& line) {
  const std::optional<CardSentence> sentence = cardSentence(line);
  if (!sentence)
    return std::nullopt;
  const std::optional<DeviceSetting> setting = deviceSettingOfKey(sentence->key);
  if (!setting)
    return std::nullopt;
  // The value is everything after the key's comma, e.g. "2" for "$PFLAC,S,ACFT,2"; extra commas
  // stay in it and then fail the value check.
  return DeviceSettingLine{*setting, sentence->value.toString()};
}

FlarmDeviceSettings deviceSettingsOnCard(const QStringList& fileLines) {
  FlarmDeviceSettings settings;
  for (const QString& line : fileLines) {
    const std::optional<DeviceSettingLine> found = deviceSettingOfLine(line);
    // A line that sets no setting, or carries a value the device would not take, leads to no set
    // call.
    if (!found || !deviceValueReason(found->setting, found->value).isEmpty())
      continue;
    // An address in small letters is the same address.
    settings.set(found->setting, deviceSettingRule(found->setting).kind == DeviceValueKind::Address
                                     ? found->value.toUpper()
                                     : found->value);
  }
  return settings;
}

QStringList describeDeviceSettings(const FlarmDeviceSettings& settings) {
  QStringList out;
  for (const DeviceSettingRule& rule : kRules) {
    // Left settings are not described; the others read like "Horizontal range: 25500 m".
    if (settings.isLeft(rule.setting))
      continue;
    out << caption(rule) + QStringLiteral(": ") +
               deviceValueLabel(rule.setting, settings.value(rule.setting));
  }
  return out;
}

}  // namespace vantari
