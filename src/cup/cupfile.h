#pragma once

#include <QStringList>

namespace vantari {

// Index of the marker line that ends the turnpoint section: the first line from `from` on that
// contains "----"; -1 when there is none.
qsizetype findCupMarker(const QStringList& lines, qsizetype from = 1);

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

}  // namespace vantari
