#include "cup/cupfile.h"

#include "cup/cupfields.h"

namespace vantari {

namespace {

// Commas inside the quoted name become blanks. The scan starts at the second character and
// ends at the first double quote, normally the closing quote of the name. A line that does not
// begin with a quote has an unquoted name and keeps its commas.
void blankCommasInName(QString& line) {
  if (!line.startsWith(QLatin1Char('"')))
    return;
  QChar* p = line.data();
  for (qsizetype i = 1, n = line.size(); i < n; ++i) {
    if (p[i].unicode() == u'"')
      return;
    if (p[i].unicode() == u',')
      p[i] = QLatin1Char(' ');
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

QStringList turnpointEntries(const QStringList& cupLines, const QString& countryFilter) {
  const bool all = countryFilter == QLatin1String("..");
  const QString separator = all ? QStringLiteral(", ") : QStringLiteral(",  ");
  QStringList entries;
  entries.reserve(cupLines.size());
  for (qsizetype i = 1; i < cupLines.size(); ++i) {
    const QString& line = cupLines.at(i);
    if (line.trimmed().isEmpty())
      continue;
    if (!all && BeforeComma(line, 3) != countryFilter)
      continue;
    entries.append(stripQuote(BeforeComma(line, 2)) + separator + stripQuote(BeforeComma(line, 1)));
  }
  return entries;
}

qsizetype lastLineWithCode(const QStringList& cupLines, const QString& code) {
  for (qsizetype i = cupLines.size() - 1; i >= 1; --i) {
    if (stripQuote(BeforeComma(cupLines.at(i), 2)) == code)
      return i;
  }
  return -1;
}

}  // namespace vantari
