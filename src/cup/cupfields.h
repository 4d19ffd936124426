#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vantari {

// Field `comma` (counted from 1) of a comma-separated line; quotes get no special treatment.
// Asked past the end of the text, it gives the text collected since the last comma. Every
// character is kept as it is.
QString BeforeComma(const QString& inText, int comma);

// Field `n` (from 1) of a line of comma-separated values, as it stands (quotes kept): a field
// that begins with a double quote runs to its closing quote, commas and doubled quotes inside
// included, and on to the next comma. Asked past the end, it gives the last field, as
// BeforeComma does.
QStringView csvField(QStringView line, int n);
// The fields of a line as csvField takes them apart; an empty line has one empty field.
QList<QStringView> csvFields(QStringView line);
// Fields ended by a comma, as csvField takes them apart: what follows the last such comma is
// no field. A line without such a comma has none.
QStringList csvFieldsEndedByComma(const QString& line);
// The value a field stands for: a quoted field without its quotes, a doubled quote inside as one
// (text after the closing quote kept); any other field as it stands.
QString csvValue(QStringView field);
// Appends csvValue(field) to `out`, without a string of its own.
void appendCsvValue(QString& out, QStringView field);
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

// The column `field` of a turnpoint line as it stands: csvField with the column's number, so a
// quoted name or code keeps its commas.
QString cupField(const QString& line, CupField field);
// The value of column `field`: csvValue of cupField.
QString cupFieldValue(const QString& line, CupField field);
// The code of a turnpoint line, as entries and lookups know it: column 2, every double quote
// removed.
QString cupCode(const QString& line);

// The text with every double quote removed.
QString stripQuote(const QString& quote);
// The text with every full stop removed.
QString stripDot(const QString& dot);
// The text with every capital N, S, E and W removed; small letters stay.
QString stripNSEW(const QString& text);
// Fixed-point text with exactly `decimals` digits after a full stop, no blanks, no separators.
QString formatFixed(double value, int decimals);

// The code of a list entry: the text before its first comma (the whole text without one); a
// code in double quotes (one holding a comma) is the text between them.
QString entryCode(const QString& entry);
// How an entry shows a code (cupCode, which holds no quote): as it is, or in double quotes when
// it holds a comma, so that entryCode finds it whole.
QString entryCodeText(const QString& code);

}  // namespace vantari
