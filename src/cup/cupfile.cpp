#include "cup/cupfile.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/codepage.h"
#include "cup/cupfields.h"

namespace vantari {

namespace {

// An empty code becomes "@-" and the line's index, inserted after the first comma.
void generateMissingCode(QString& line, qsizetype index) {
  const qsizetype first = line.indexOf(QLatin1Char(','));
  if (first < 0)
    return;
  const qsizetype second = line.indexOf(QLatin1Char(','), first + 1);
  const bool empty = second < 0 ? first + 1 == line.size() : second == first + 1;
  if (empty)
    line.insert(first + 1, QStringLiteral("@-") + QString::number(index));
}

}  // namespace

qsizetype findCupMarker(const QStringList& lines, qsizetype from) {
  for (qsizetype i = from; i < lines.size(); ++i) {
    if (lines.at(i).contains(QLatin1String("----")))
      return i;
  }
  return -1;
}

void blankCommasInName(QString& line) {
  if (!line.startsWith(QLatin1Char('"')))
    return;
  const QChar* p = line.constData();
  const qsizetype n = line.size();
  qsizetype i = 1;
  while (i < n && p[i].unicode() != u'"' && p[i].unicode() != u',')
    ++i;
  if (i == n || p[i].unicode() == u'"')
    return;  // nothing to change: keep the shared text
  QChar* w = line.data();
  for (; i < n && w[i].unicode() != u'"'; ++i) {
    if (w[i].unicode() == u',')
      w[i] = QLatin1Char(' ');
  }
}

QStringList normaliseCupLines(QStringList fileLines) {
  const qsizetype marker = findCupMarker(fileLines, 1);
  if (marker >= 0)
    fileLines.erase(fileLines.begin() + marker, fileLines.end());
  for (qsizetype i = 1; i < fileLines.size(); ++i) {
    QString& line = fileLines[i];
    blankCommasInName(line);
    generateMissingCode(line, i);
  }
  return fileLines;
}

namespace {

// Column `field` of a line as a view, by the same rule as BeforeComma past the end.
QStringView fieldView(QStringView line, CupField field) {
  const int n = int(field);
  qsizetype start = 0;
  int ended = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i].unicode() != u',')
      continue;
    if (++ended == n)
      return line.mid(start, i - start);
    start = i + 1;
  }
  return line.mid(start);
}

// Copies `field` to `out` without its double quotes, each character through the code page.
QChar* copyWithoutQuotes(QStringView field, QChar* out) {
  for (QChar c : field) {
    if (c.unicode() == u'"')
      continue;
    *out++ = c.unicode() < 0x80 ? c : codepage::toAnsiChar(c);
  }
  return out;
}

}  // namespace

QStringList turnpointEntries(const QStringList& cupLines, const QString& countryFilter) {
  // Builds stripQuote(code) + separator + stripQuote(name), both as cupField gives them, in
  // one allocation per entry: files may hold many thousand turnpoints.
  const bool all = countryFilter == QLatin1String("..");
  const QStringView separator = all ? QStringView(u", ") : QStringView(u",  ");
  QStringList entries;
  entries.reserve(cupLines.size());
  for (qsizetype i = 1; i < cupLines.size(); ++i) {
    const QString& line = cupLines.at(i);
    if (QStringView(line).trimmed().isEmpty())
      continue;
    if (!all && cupField(line, CupField::Country) != countryFilter)
      continue;
    const QStringView name = fieldView(line, CupField::Name);
    const QStringView code = fieldView(line, CupField::Code);
    QString entry(code.size() + separator.size() + name.size(), Qt::Uninitialized);
    QChar* end = copyWithoutQuotes(code, entry.data());
    end = std::copy(separator.begin(), separator.end(), end);
    end = copyWithoutQuotes(name, end);
    entry.truncate(end - entry.constData());
    entries.append(std::move(entry));
  }
  return entries;
}

namespace {

// The line index for each wanted text, comparing it with column `field` of every turnpoint line
// as BeforeComma gives it (each character through the code page), quotes removed when
// `withoutQuotes`. The lines are walked once, from the last one, so the highest index wins.
// Blank lines are skipped. Files may hold a hundred thousand lines: a field that is plain ASCII
// without quotes is looked up in place, and only fields of a wanted length are looked up at all.
std::vector<qsizetype> lastLinesWithField(const QStringList& cupLines, const QStringList& wanted,
                                          CupField field, bool withoutQuotes) {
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
  std::u16string key;
  for (qsizetype i = cupLines.size() - 1; i >= 1 && missing > 0; --i) {
    const QStringView line = cupLines.at(i);
    const char16_t* p = line.utf16();
    const qsizetype n = line.size();
    // Bounds of field `fieldNo` by the rule of BeforeComma: the text ended by its comma, or the
    // text after the last comma when fewer commas follow.
    qsizetype begin = 0;
    qsizetype end = n;
    int ended = 0;
    qsizetype quotes = 0;
    bool plain = true;  // ASCII only, no quotes
    for (qsizetype k = 0; k < n; ++k) {
      const char16_t c = p[k];
      if (c == u',') {
        if (++ended == fieldNo) {
          end = k;
          break;
        }
        begin = k + 1;
        quotes = 0;
        plain = true;
      } else if (c == u'"') {
        ++quotes;
        plain = false;
      } else if (c >= 0x80) {
        plain = false;
      }
    }
    const qsizetype length = end - begin - (withoutQuotes ? quotes : 0);
    if (length < minLen || length > maxLen)
      continue;
    std::u16string_view probe(p + begin, size_t(end - begin));
    if (!plain) {
      key.clear();
      for (char16_t c : probe) {
        if (withoutQuotes && c == u'"')
          continue;
        key.push_back(c < 0x80 ? c : codepage::toAnsiChar(QChar(c)).unicode());
      }
      probe = key;
    }
    const auto it = slotOf.find(probe);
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
  return lastLinesWithField(cupLines, codes, CupField::Code, true);
}

std::vector<qsizetype> lastLinesWithNames(const QStringList& cupLines, const QStringList& names) {
  return lastLinesWithField(cupLines, names, CupField::Name, false);
}

}  // namespace vantari
