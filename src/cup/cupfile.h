#pragma once

#include <QStringList>
#include <vector>

namespace vantari {

// Index of the marker line that ends the turnpoint section: the first line from `from` on that
// contains "----"; -1 when there is none.
qsizetype findCupMarker(const QStringList& lines, qsizetype from = 1);

// Turns the commas inside a quoted name into blanks, as the reader does. The scan starts at the
// second character and ends at the first double quote, normally the closing quote of the name.
// A line that does not begin with a quote has an unquoted name and keeps its commas.
void blankCommasInName(QString& line);

// Builds the in-memory turnpoint section from the lines of a CUP file: the header, then every
// turnpoint line up to the marker, with commas inside a quoted name turned into blanks and an
// empty code replaced by "@-" and the line's index.
QStringList normaliseCupLines(QStringList fileLines);

// The entry texts of the turnpoint lines to be shown: code, comma, one blank (two under a
// country filter) and name. ".." shows every line; otherwise only lines whose country field
// equals `countryFilter`. Blank lines are not shown.
QStringList turnpointEntries(const QStringList& cupLines, const QString& countryFilter);

// Index of the last turnpoint line whose code (field 2, quotes removed) equals `code`; -1 when
// none does. The header line and blank lines are never matched.
qsizetype lastLineWithCode(const QStringList& cupLines, const QString& code);

// For each code, the index of the last turnpoint line (index 1 on; the header is never matched)
// whose field 2, quotes removed, equals it; -1 when none does. Found in one pass over the
// lines. Blank lines are no turnpoints: an empty code never matches them.
std::vector<qsizetype> lastLinesWithCodes(const QStringList& cupLines, const QStringList& codes);

// For each name, the index of the last turnpoint line whose field 1, exactly as it stands
// (quotes included), equals it; -1 when none does.
std::vector<qsizetype> lastLinesWithNames(const QStringList& cupLines, const QStringList& names);

}  // namespace vantari
