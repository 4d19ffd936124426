#pragma once

#include <QStringList>
#include <QStringView>
#include <vector>

namespace vantari {

// Index of the marker line that ends the turnpoint section: the first line from `from` on that
// contains "----"; -1 when there is none.
qsizetype findCupMarker(const QStringList& lines, qsizetype from = 1);

// Builds the in-memory turnpoint section from the lines of a CUP file: the header, then every
// turnpoint line up to the marker, each as the file holds it (a quoted field keeps its commas)
// except that an empty code is replaced by "@-" and the line's index.
QStringList normaliseCupLines(QStringList fileLines);

// The entry text of a turnpoint line: its code (cupCode, quoted when it holds a comma), the
// separator and the value of its name, every letter kept.
QString turnpointEntry(const QString& line, QStringView separator);

// The entry texts of the turnpoint lines to be shown: code, comma, one blank (two under a
// country filter) and name. ".." shows every line; otherwise only lines whose country field
// equals `countryFilter`. Blank lines are not shown.
QStringList turnpointEntries(const QStringList& cupLines, const QString& countryFilter);

// Index of the last turnpoint line whose code (cupCode) equals `code`; -1 when none does. The
// header line and blank lines are never matched.
qsizetype lastLineWithCode(const QStringList& cupLines, const QString& code);

// For each code, the index of the last turnpoint line (index 1 on; the header is never matched)
// whose field 2, quotes removed, equals it; -1 when none does. Found in one pass over the
// lines. Blank lines are no turnpoints: an empty code never matches them.
std::vector<qsizetype> lastLinesWithCodes(const QStringList& cupLines, const QStringList& codes);

// For each name of a task line, the index of the last turnpoint line whose name has the same
// value (csvValue of both: `"Unquoted Field"` names `Unquoted Field,...`); failing that, the
// last one whose name with every comma a blank has it, as task lines of old wrote names; -1
// when none does.
std::vector<qsizetype> lastLinesWithNames(const QStringList& cupLines, const QStringList& names);

}  // namespace vantari
