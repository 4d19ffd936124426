#pragma once

// The script calls with which the program draws on the map page. Arguments go in as they are:
// numbers as number texts, titles and icons already as single-quoted script strings.

#include <QString>

#include "map/maplists.h"

namespace vantari {

QString PolyAddCall(const QString& lat, const QString& lon);
QString IconMarkerCall(const QString& lat, const QString& lon, const QString& title,
                       const QString& icon, const QString& offset);
QString CoordsCall(bool on);
// "[lat,lon],[lat,lon]..." of the points, placeholders skipped.
QString CenterListText(const TLocArray& points);
// "ExtCenterMap([...])", or empty when no point is left to centre on.
QString CenterCall(const TLocArray& points);
// A text as a single-quoted script string literal (the form in which the map window passes
// titles and icons): backslashes, quotes and line ends escaped, "<" written as an escape so that
// no "</script>" can appear.
QString SingleQuoted(const QString& text);
// The text of a single-quoted literal made by SingleQuoted, or with its single quotes doubled;
// empty when the input is not enclosed in single quotes.
QString SingleQuotedValue(const QString& literal);

}  // namespace vantari
