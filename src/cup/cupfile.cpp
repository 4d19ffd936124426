#include "cup/cupfile.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cup/cupfields.h"

namespace vantari {

namespace {

// An empty code becomes "@-" and the line's index, inserted where the code stands.
void generateMissingCode(QString& line, qsizetype index) {
  // The code is the second field; a line with a single field has none to fill.
  const QStringView name = csvField(line, 1);
  if (name.size() == line.size())
    return;
  const QStringView code = csvField(line, 2);
  if (!code.isEmpty())
    return;
  line.insert(code.data() - line.constData(), QStringLiteral("@-") + QString::number(index));
}

}  // namespace

qsizetype findCupMarker(const QStringList& lines, qsizetype from) {
  for (qsizetype i = from; i < lines.size(); ++i) {
    if (lines.at(i).contains(QLatin1String("----")))
      return i;
  }
  return -1;
}

QStringList normaliseCupLines(QStringList fileLines) {
  const qsizetype marker = findCupMarker(fileLines, 1);
  if (marker >= 0)
    fileLines.erase(fileLines.begin() + marker, fileLines.end());
  for (qsizetype i = 1; i < fileLines.size(); ++i) {
    generateMissingCode(fileLines[i], i);
  }
  return fileLines;
}

QString turnpointEntry(const QString& line, QStringView separator) {
  // entryCodeText(cupCode(line)) + separator + cupFieldValue(line, Name), built in one string:
  // files may hold many thousand turnpoints.
  const QStringView name = csvField(line, int(CupField::Name));
  const QStringView code = csvField(line, int(CupField::Code));
  const bool quoteCode = code.contains(u',');
  QString entry;
  entry.reserve(code.size() + separator.size() + name.size() + 2);
  if (quoteCode)
    entry.append(u'"');
  for (QChar c : code) {
    if (c.unicode() != u'"')
      entry.append(c);
  }
  if (quoteCode)
    entry.append(u'"');
  entry.append(separator);
  appendCsvValue(entry, name);
  return entry;
}

QStringList turnpointEntries(const QStringList& cupLines, const QString& countryFilter) {
  const bool all = countryFilter == QLatin1String("..");
  const QStringView separator = all ? QStringView(u", ") : QStringView(u",  ");
  QStringList entries;
  entries.reserve(cupLines.size());
  for (qsizetype i = 1; i < cupLines.size(); ++i) {
    const QString& line = cupLines.at(i);
    if (QStringView(line).trimmed().isEmpty())
      continue;
    if (!all && csvField(line, int(CupField::Country)) != countryFilter)
      continue;
    entries.append(turnpointEntry(line, separator));
  }
  return entries;
}

namespace {

// How a column is compared with the texts looked for.
enum class FieldKey {
  Code,         // every double quote removed
  Value,        // csvValue
  ValueBlanked  // csvValue with every comma a blank, as task lines of old held names
};

// The line index for each wanted text, comparing it with the key of column `field` of every
// turnpoint line. The lines are walked once, from the last one, so the highest index wins.
// Blank lines are skipped. Files may hold a hundred thousand lines: a field without quotes is
// its own key and is looked up in place, and only fields of a possible length are looked up.
std::vector<qsizetype> lastLinesWithField(const QStringList& cupLines, const QStringList& wanted,
                                          CupField field, FieldKey keyKind) {
  const int fieldNo = int(field);
  // Distinct wanted text -> its slot in `found`. The views point into `wanted`.
  std::unordered_map<std::u16string_view, size_t> slotOf;
  std::vector<qsizetype> found;
  qsizetype minLen = std::numeric_limits<qsizetype>::max();
  qsizetype maxLen = -1;
  const auto viewOf = [](QStringView v) {
    return std::u16string_view(v.utf16(), size_t(v.size()));
  };
  for (const QString& w : wanted) {
    if (slotOf.try_emplace(viewOf(w), found.size()).second) {
      found.push_back(-1);
      minLen = std::min(minLen, w.size());
      maxLen = std::max(maxLen, w.size());
    }
  }
  size_t missing = found.size();
  QString key;
  for (qsizetype i = cupLines.size() - 1; i >= 1 && missing > 0; --i) {
    const QStringView line = cupLines.at(i);
    const QStringView raw = csvField(line, fieldNo);
    const qsizetype quotes = raw.count(u'"');
    // A key is never longer than its field and never shorter than the field without quotes.
    if (raw.size() < minLen || raw.size() - quotes > maxLen)
      continue;
    QStringView probe = raw;
    if (quotes > 0) {
      if (keyKind == FieldKey::Code) {
        key = raw.toString();
        key.remove(QLatin1Char('"'));
      } else {
        key = csvValue(raw);
        if (keyKind == FieldKey::ValueBlanked)
          key.replace(QLatin1Char(','), QLatin1Char(' '));
      }
      probe = key;
    }
    const auto it = slotOf.find(viewOf(probe));
    if (it == slotOf.end() || found[it->second] >= 0)
      continue;
    if (line.trimmed().isEmpty())
      continue;  // a blank line is no turnpoint, whatever is asked for
    found[it->second] = i;
    --missing;
  }
  std::vector<qsizetype> result;
  result.reserve(size_t(wanted.size()));
  for (const QString& w : wanted)
    result.push_back(found[slotOf.at(viewOf(w))]);
  return result;
}

}  // namespace

qsizetype lastLineWithCode(const QStringList& cupLines, const QString& code) {
  return lastLinesWithCodes(cupLines, {code}).front();
}

std::vector<qsizetype> lastLinesWithCodes(const QStringList& cupLines, const QStringList& codes) {
  return lastLinesWithField(cupLines, codes, CupField::Code, FieldKey::Code);
}

std::vector<qsizetype> lastLinesWithNames(const QStringList& cupLines, const QStringList& names) {
  QStringList values;
  values.reserve(names.size());
  for (const QString& name : names)
    values.append(csvValue(name));
  std::vector<qsizetype> found =
      lastLinesWithField(cupLines, values, CupField::Name, FieldKey::Value);
  // Task lines of old wrote a name's commas as blanks.
  QStringList unmatched;
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (found[size_t(i)] < 0)
      unmatched.append(values.at(i));
  }
  if (unmatched.isEmpty())
    return found;
  const std::vector<qsizetype> blanked =
      lastLinesWithField(cupLines, unmatched, CupField::Name, FieldKey::ValueBlanked);
  size_t next = 0;
  for (qsizetype& line : found) {
    if (line < 0)
      line = blanked[next++];
  }
  return found;
}

}  // namespace vantari
