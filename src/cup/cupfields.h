#pragma once

#include <QString>

namespace vantari {

// Field `comma` (counted from 1) of a comma-separated line; quotes get no special treatment.
// Asked past the end of the text, it gives the text collected since the last comma. Every
// character passes through the 8-bit code page.
QString BeforeComma(const QString& inText, int comma);
// The columns of a turnpoint line, numbered as BeforeComma counts its fields.
enum class CupField : int {
  Name = 1,
  Code,
  Country,
  Latitude,
  Longitude,
  Elevation,
  Style,
  RunwayDirection,
  RunwayLength,
  Frequency,
  Description,
};

// The column `field` of a turnpoint line: BeforeComma with the column's number, quirks and all.
QString cupField(const QString& line, CupField field);

// The text with every double quote removed.
QString stripQuote(const QString& quote);
// The text with every full stop removed.
QString stripDot(const QString& dot);
// The text with every capital N, S, E and W removed; small letters stay.
QString stripNSEW(const QString& text);
// Fixed-point text with exactly `decimals` digits after a full stop, no blanks, no separators.
QString formatFixed(double value, int decimals);

// The code of a list entry: the text before its first comma (the whole text without one).
QString entryCode(const QString& entry);

}  // namespace vantari
