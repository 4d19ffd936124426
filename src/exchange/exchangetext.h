#pragma once

#include <QString>

namespace vantari {

// Degrees with at most five decimals, trailing zeros left out (51.18694, -1.0325, 7).
QString degreesText(double degrees);

// The text as a JSON string, quotes included: quote, backslash and control characters escaped,
// other characters as they are (the file is UTF-8).
QString jsonQuoted(const QString& text);

// The text for an XML attribute value between double quotes: &, <, >, " and ' as entities;
// characters that XML 1.0 does not allow are left out.
QString xmlEscaped(const QString& text);

}  // namespace vantari
