#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace vantari {

// The program's 8-bit code page (Windows-1252). Characters outside it become their base letter
// where they have one (decomposed, combining marks dropped), else '?'.
namespace codepage {

// The character as it comes out of a round trip through the code page.
QChar toAnsiChar(QChar c);
// Every character of `text` passed through the code page.
QString toAnsi(const QString& text);
// Encodes to code page bytes (after the same substitution).
QByteArray encode(const QString& text);
// Decodes code page bytes; every byte value maps to one character.
QString decode(const QByteArray& bytes);

}  // namespace codepage
}  // namespace vantari
