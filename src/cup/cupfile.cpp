#include "cup/cupfile.h"

#include "cup/cupfields.h"
#include "platform/codepage.h"

namespace vantari {

namespace {

// Commas inside the quoted name become blanks. The scan starts at the second character and
// ends at the first double quote, normally the closing quote of the name. A line that does not
// begin with a quote has an unquoted name and keeps its commas.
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

// Field `n` (from 1) of a line as a view, by the same rule as BeforeComma past the end.
QStringView fieldView(QStringView line, int n) {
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
  // Builds stripQuote(BeforeComma(line, 2)) + separator + stripQuote(BeforeComma(line, 1)) in
  // one allocation per entry: files may hold many thousand turnpoints.
  const bool all = countryFilter == QLatin1String("..");
  const QStringView separator = all ? QStringView(u", ") : QStringView(u",  ");
  QStringList entries;
  entries.reserve(cupLines.size());
  for (qsizetype i = 1; i < cupLines.size(); ++i) {
    const QString& line = cupLines.at(i);
    if (QStringView(line).trimmed().isEmpty())
      continue;
    if (!all && BeforeComma(line, 3) != countryFilter)
      continue;
    const QStringView name = fieldView(line, 1);
    const QStringView code = fieldView(line, 2);
    QString entry(code.size() + separator.size() + name.size(), Qt::Uninitialized);
    QChar* end = copyWithoutQuotes(code, entry.data());
    end = std::copy(separator.begin(), separator.end(), end);
    end = copyWithoutQuotes(name, end);
    entry.truncate(end - entry.constData());
    entries.append(std::move(entry));
  }
  return entries;
}

qsizetype lastLineWithCode(const QStringList& cupLines, const QString& code) {
  for (qsizetype i = cupLines.size() - 1; i >= 1; --i) {
    // A blank line has no code; without this an empty code would match it.
    if (QStringView(cupLines.at(i)).trimmed().isEmpty())
      continue;
    if (stripQuote(BeforeComma(cupLines.at(i), 2)) == code)
      return i;
  }
  return -1;
}

}  // namespace vantari
