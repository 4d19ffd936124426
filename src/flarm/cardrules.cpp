/*
 * Holds the device's rules for FLARMCFG.TXT values and turns each break of them into a sentence
 * for the pilot. cardSentence splits a "$PFLAC,S," line into key and value. cardValueOfKey and
 * cardLimit look the key up in kCardLimits. cardValueReasons, cardRefusal and cardTaskReasons then
 * check one value, or the whole task, against that table. The device's own settings are checked
 * through cardSettingReason, which hands the line to the devicesettings functions.
 */
#include "flarm/cardrules.h"

#include <algorithm>

#include "core/codepage.h"
#include "flarm/devicesettings.h"
#include "flarm/flarmconfig.h"

namespace vantari {

std::optional<CardSentence> cardSentence(QStringView line) {
  static constexpr QStringView kSentence = u"$PFLAC,S,";
  if (!line.startsWith(kSentence))
    return std::nullopt;
  // Example: "$PFLAC,S,ACFT,2" gives key "ACFT" and value "2"; the value keeps any further commas.
  // Both are views into line, so line must outlive the result.
  const QStringView rest = line.mid(kSentence.size());
  const qsizetype comma = rest.indexOf(QLatin1Char(','));
  if (comma < 0)
    return std::nullopt;
  return CardSentence{rest.left(comma), rest.mid(comma + 1)};
}

namespace {

bool isPrintableAscii(QChar c) {
  // From 0x20 (space) to 0x7E (tilde), inclusive.
  return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

bool isLineBreak(QChar c) {
  // Covers CR and LF as well as the Unicode line and paragraph separators, which are not in the
  // control category.
  return c == u'\r' || c == u'\n' || c.category() == QChar::Separator_Line ||
         c.category() == QChar::Separator_Paragraph;
}

// The characters of `text` one by one, a surrogate pair as one.
QStringList characters(const QString& text) {
  QStringList out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate without its partner is returned as a one-character string.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out << text.mid(i, 2);
      ++i;
    } else {
      out << QString(text.at(i));
    }
  }
  return out;
}

QString quoted(const QString& s) {
  return QLatin1Char('"') + s + QLatin1Char('"');
}

// `"ü" is not plain ASCII` / `"ü", "ø" are not plain ASCII`.
QString listed(const QStringList& names, const QString& one, const QString& several) {
  QStringList q;
  for (const QString& n : names)
    q << quoted(n);
  // Example: names {"ü", "ø"} give "ü", "ø" followed by the plural phrase; a single name takes the
  // singular one.
  return q.join(QStringLiteral(", ")) + QLatin1Char(' ') + (names.size() == 1 ? one : several);
}

void addOnce(QStringList& list, const QString& s) {
  // Keeps first-seen order while dropping repeats, so a letter used three times is named once.
  if (!list.contains(s))
    list << s;
}

}  // namespace

const CardValueLimit& cardLimit(CardValue value) {
  for (const CardValueLimit& limit : kCardLimits.values) {
    if (limit.value == value)
      return limit;
  }
  // Reached only for a value missing from the table; every CardValue enumerator has an entry here.
  return kCardLimits.values[0];
}

std::optional<CardValue> cardValueOfKey(QStringView key) {
  for (const CardValueLimit& limit : kCardLimits.values) {
    // The key is compared exactly, so a lower-case "pilot" is no card value.
    if (key == QStringView(limit.key))
      return limit.value;
  }
  return std::nullopt;
}

bool isMisreadOnCard(QChar c) {
  // Other_Control already includes tab, CR and LF; isLineBreak adds the Unicode separators.
  return QStringView(kCardLimits.misread).contains(c) || c.category() == QChar::Other_Control ||
         isLineBreak(c);
}

QString cardCharacterName(QChar c) {
  // The order matters: CR, LF and tab are control characters too, so they are named before the
  // generic control case, while U+0001 becomes "a control character (code 1)".
  if (c == u',')
    return QStringLiteral("a comma \",\"");
  if (isLineBreak(c))
    return QStringLiteral("a line break");
  if (c == u'\t')
    return QStringLiteral("a tab");
  if (c.category() == QChar::Other_Control)
    return QStringLiteral("a control character (code %1)").arg(c.unicode());
  return quoted(QString(c));
}

std::optional<QChar> firstMisreadCharacter(const QString& text) {
  for (QChar c : text) {
    if (isMisreadOnCard(c))
      return c;
  }
  return std::nullopt;
}

QString cardWrittenText(CardValue value, const QString& text) {
  return value == CardValue::Waypoint ? flarmWaypointName(text) : text;
}

QStringList cardValueReasons(CardValue value, const QString& written, const QString& label) {
  const CardValueLimit& limit = cardLimit(value);
  const QString name = label.isEmpty() ? QString::fromUtf16(limit.caption) : label;
  const QString head = name + QStringLiteral(": ");
  QStringList reasons;
  if (const std::optional<QString> refusal = cardRefusal(written, name))
    reasons << *refusal;

  // The length is counted after the code page conversion, in the unit maxLength uses, bytes on the
  // card.
  const QString onCard = codepage::toAnsi(written);
  if (onCard.size() > limit.maxLength)
    reasons << head + QStringLiteral("%1 characters, the device takes %2")
                          .arg(onCard.size())
                          .arg(limit.maxLength);

  QStringList notAscii, lost, narrowed, unaccepted;
  for (const QString& ch : characters(written)) {
    const QChar first = ch.at(0);
    // Misread characters are left to the refusal above, so they are not also listed as non-ASCII.
    if (ch.size() == 1 && isMisreadOnCard(first))
      continue;
    const QString converted = codepage::toAnsi(ch);
    // The checks run in order, and a character lands in at most one list. A lost character turns
    // into "?" (a real "?" does not count). A narrowed one changes to something else, e.g. "Ł" to
    // "L" when the code page does so. Only unchanged characters are tested for ASCII and against
    // the unaccepted set.
    if (converted == QStringLiteral("?") && ch != converted)
      addOnce(lost, ch);
    else if (converted != ch)
      addOnce(narrowed, quoted(ch) + QStringLiteral(" becomes ") + quoted(converted));
    else if (!std::all_of(converted.begin(), converted.end(), isPrintableAscii))
      addOnce(notAscii, ch);
    else if (QStringView(kCardLimits.unaccepted).contains(first))
      addOnce(unaccepted, ch);
  }
  if (!notAscii.isEmpty())
    reasons << head + listed(notAscii,
                             QStringLiteral("is not plain ASCII, the device may reject it"),
                             QStringLiteral("are not plain ASCII, the device may reject them"));
  if (!lost.isEmpty())
    reasons << head + listed(lost, QStringLiteral("cannot be written, the card gets \"?\""),
                             QStringLiteral("cannot be written, the card gets \"?\""));
  if (!narrowed.isEmpty())
    reasons << head + narrowed.join(QStringLiteral(", ")) + QStringLiteral(" on the card");
  if (!unaccepted.isEmpty())
    reasons << head + listed(unaccepted, QStringLiteral("is not accepted by the device"),
                             QStringLiteral("are not accepted by the device"));
  return reasons;
}

std::optional<QString> cardRefusal(const QString& written, const QString& label) {
  // Only the first misread character is named; once it is changed, the next one shows.
  const std::optional<QChar> c = firstMisreadCharacter(written);
  if (!c)
    return std::nullopt;
  return label +
         QStringLiteral(": holds %1, which the device would misread").arg(cardCharacterName(*c));
}

int cardDeclarationBytes(int addwpLines, int descriptionLengths) {
  // Example: 5 ADDWP lines and 60 description characters give 7 + 9 × 5 + 60 = 112 bytes.
  return kCardLimits.declarationBase + kCardLimits.declarationPerWaypoint * addwpLines +
         descriptionLengths;
}

QStringList cardTaskReasons(int addwpLines, int descriptionLengths) {
  QStringList reasons;
  // The two lines not counted are the take-off and the landing: 13 ADDWP lines give 11 between,
  // over the limit of 10. Fewer than two lines give 0.
  const int between = std::max(addwpLines - 2, 0);
  if (between > kCardLimits.waypointsBetween)
    reasons << QStringLiteral(
                   "Task: %1 waypoints between take-off and landing, the device takes %2")
                   .arg(between)
                   .arg(kCardLimits.waypointsBetween);
  const int bytes = cardDeclarationBytes(addwpLines, descriptionLengths);
  if (bytes > kCardLimits.declarationBytes)
    reasons << QStringLiteral("Task: declaration of %1 bytes, the device takes %2")
                   .arg(bytes)
                   .arg(kCardLimits.declarationBytes);
  return reasons;
}

std::optional<QString> cardSettingReason(const QString& line) {
  const std::optional<DeviceSettingLine> setting = deviceSettingOfLine(line);
  if (!setting)
    return std::nullopt;
  const QString reason = deviceValueReason(setting->setting, setting->value);
  // An empty reason means the value is one the device takes.
  if (reason.isEmpty())
    return std::nullopt;
  return reason;
}

}  // namespace vantari
