/*
 * Marks the lines of a FLARMCFG.TXT for the check window, and lists the values that would be
 * refused before a declaration is written. checkFlarmLines makes two passes. The first parses
 * every line into a LineValue and totals the waypoint count and the description lengths. The
 * second attaches placeholder, value, setting and task reasons line by line. The rules and their
 * messages come from cardrules; this file decides which line each reason belongs to.
 */
#include "flarm/cardcheck.h"

#include "core/codepage.h"
#include "cup/cupfields.h"
#include "flarm/cardrules.h"

namespace vantari {

namespace {

// A line's value and the rule it falls under; nothing for lines the device does not take as
// one of the values.
struct LineValue {
  // Which of the card's values the line sets, so that the right length limit and caption apply.
  CardValue value;
  QString text;  // the value; for a waypoint its description
};

std::optional<LineValue> valueOfLine(const QString& line) {
  const std::optional<CardSentence> sentence = cardSentence(line);
  if (!sentence)
    return std::nullopt;
  const std::optional<CardValue> value = cardValueOfKey(sentence->key);
  if (!value)
    return std::nullopt;
  QStringView text = sentence->value;
  if (*value == CardValue::Waypoint) {
    // Latitude, longitude, description.
    const qsizetype lat = text.indexOf(QLatin1Char(','));
    // Example: for "$PFLAC,S,ADDWP,4512345N,00612345E,Ridge" the value is
    // "4512345N,00612345E,Ridge" and text becomes "Ridge"; with fewer than two commas it becomes
    // empty.
    const qsizetype lon = lat < 0 ? -1 : text.indexOf(QLatin1Char(','), lat + 1);
    text = lon < 0 ? QStringView() : text.mid(lon + 1);
  }
  return LineValue{*value, text.toString()};
}

QString labelOf(const LineValue& v) {
  // An empty label makes cardValueReasons name the value by its caption instead.
  if (v.value == CardValue::Waypoint)
    return QStringLiteral("Waypoint ") + v.text.trimmed();
  return {};
}

}  // namespace

QList<FlarmCheckLine> checkFlarmLines(const QStringList& fileLines) {
  QList<FlarmCheckLine> out;
  out.reserve(fileLines.size());
  std::vector<std::optional<LineValue>> values;
  values.reserve(size_t(fileLines.size()));
  int waypoints = 0;
  int descriptions = 0;
  qsizetype taskLine = -1;
  qsizetype firstWaypoint = -1;
  for (qsizetype i = 0; i < fileLines.size(); ++i) {
    // An entry is pushed for every line, parsed or not, so values stays index-aligned with
    // fileLines for the second pass.
    values.push_back(valueOfLine(fileLines.at(i)));
    const std::optional<LineValue>& v = values.back();
    if (!v)
      continue;
    if (v->value == CardValue::Waypoint) {
      ++waypoints;
      if (firstWaypoint < 0)
        firstWaypoint = i;
    } else if (v->value == CardValue::TaskName && taskLine < 0) {
      taskLine = i;
    } else {
      continue;
    }
    // Lengths are taken after the code page conversion, since the declaration limit counts bytes
    // on the card.
    descriptions += int(codepage::toAnsi(v->text).size());
  }
  // With no NEWTASK line the task reasons go to the first ADDWP line; with neither, taskLine stays
  // -1 and no line gets them.
  if (taskLine < 0)
    taskLine = firstWaypoint;

  for (qsizetype i = 0; i < fileLines.size(); ++i) {
    const QString& line = fileLines.at(i);
    FlarmCheckLine checked;
    const QString placeholder = flarmPlaceholderReason(line);
    if (!placeholder.isEmpty())
      checked.reasons << placeholder;
    if (const std::optional<LineValue>& v = values[size_t(i)])
      checked.reasons << cardValueReasons(v->value, v->text, labelOf(*v));
    if (const std::optional<QString> setting = cardSettingReason(line))
      checked.reasons << *setting;
    if (i == taskLine)
      checked.reasons << cardTaskReasons(waypoints, descriptions);
    // A placeholder line keeps its own prefix even when it also breaks a rule; a line without
    // reasons gets whatever flarmCheckPrefix returns.
    const QString mark = placeholder.isEmpty() && !checked.reasons.isEmpty()
                             ? QString::fromUtf16(kCardLimitMark)
                             : flarmCheckPrefix(line);
    checked.shown = codepage::toAnsi(mark + line);
    out << checked;
  }
  return out;
}

QStringList cardRefusals(const FlarmDeclaration& declaration, const QStringList& entries) {
  const std::pair<CardValue, const QString*> fields[] = {
      {CardValue::Pilot, &declaration.pilot},
      {CardValue::Copilot, &declaration.copilot},
      {CardValue::GliderId, &declaration.gliderId},
      {CardValue::GliderType, &declaration.gliderType},
      {CardValue::CompId, &declaration.compId},
      {CardValue::CompClass, &declaration.compClass},
  };
  QStringList out;
  for (const auto& [value, text] : fields) {
    if (std::optional<QString> refusal =
            cardRefusal(*text, QString::fromUtf16(cardLimit(value).caption)))
      out << *refusal;
  }
  for (const QString& entry : entries) {
    const QString code = entryCode(entry);
    if (code == QStringView(kNoPointCode))
      continue;
    // The entry's code is checked as the waypoint name the writer would put on the card, not as
    // typed.
    if (std::optional<QString> refusal = cardRefusal(cardWrittenText(CardValue::Waypoint, code),
                                                     QStringLiteral("Turnpoint ") + entry)) {
      // A point that stands in the task more than once under the same entry is named once.
      if (!out.contains(*refusal))
        out << *refusal;
    }
  }
  return out;
}

std::optional<QString> firstCardRefusal(const FlarmDeclaration& declaration,
                                        const QStringList& entries) {
  // Builds the whole list and keeps its head, so the order of cardRefusals decides which refusal
  // comes first.
  const QStringList all = cardRefusals(declaration, entries);
  if (all.isEmpty())
    return std::nullopt;
  return all.first();
}

}  // namespace vantari
