#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace vantari {

// The program's 8-bit code page (Windows-1252), used for files without a byte-order mark that
// are not UTF-8 and for the card. Characters outside it become their base Latin letter where
// they have one (decomposed, combining marks dropped; ł ø đ ħ ŧ ı and their capitals by a table),
// else '?'. A character outside the 16-bit range (an emoji) is one character and gives one '?'.
namespace codepage {

// The character as it comes out of a round trip through the code page; a surrogate half alone
// gives '?'.
QChar toAnsiChar(QChar c);
// The code point as it comes out of a round trip through the code page.
QChar toAnsiChar(char32_t c);
// Every character of `text` passed through the code page.
QString toAnsi(const QString& text);
// True when every character of `text` survives the code page unchanged.
bool fits(QStringView text);
// Encodes to code page bytes (after the same substitution).
QByteArray encode(const QString& text);
// Decodes code page bytes; every byte value maps to one character.
QString decode(const QByteArray& bytes);

}  // namespace codepage
}  // namespace vantari
