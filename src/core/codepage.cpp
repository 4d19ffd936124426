#include "core/codepage.h"

#include <array>
#include <utility>

namespace vantari::codepage {

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five undefined bytes map to the control character of the
// same value, as the system's conversion does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code page byte of `c`, or -1 when the code page lacks it.
int byteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c)
      return 0x80 + i;
  }
  return -1;
}

// Latin letters with a stroke or without a dot, which have no decomposition (ø and Ø are in
// the code page and stay).
constexpr std::array<std::pair<char16_t, char16_t>, 10> kStroked = {{
    {0x0141, u'L'},  // Ł
    {0x0142, u'l'},  // ł
    {0x0110, u'D'},  // Đ
    {0x0111, u'd'},  // đ
    {0x0126, u'H'},  // Ħ
    {0x0127, u'h'},  // ħ
    {0x0166, u'T'},  // Ŧ
    {0x0167, u't'},  // ŧ
    {0x0130, u'I'},  // İ
    {0x0131, u'i'},  // ı
}};

// The stroked letter's plain form, or 0.
char16_t unstroked(char32_t c) {
  for (const auto& [letter, plain] : kStroked) {
    if (letter == c)
      return plain;
  }
  return 0;
}

// Appends the code page form of the characters of `text`, a surrogate pair as one character.
template <typename Out>
void eachAnsiChar(QStringView text, Out out) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      out(toAnsiChar(QChar::surrogateToUcs4(c, text[i + 1])));
      ++i;
    } else {
      out(toAnsiChar(c));
    }
  }
}

}  // namespace

QChar toAnsiChar(char32_t c) {
  if (c <= 0xFFFF && byteOf(char16_t(c)) >= 0)
    return QChar(char16_t(c));
  if (c <= 0xFFFF && QChar::isSurrogate(c))
    return QLatin1Char('?');
  // Down the decomposition by its first character to the first letter the code page holds.
  for (int depth = 0; depth < 8; ++depth) {
    if (const char16_t plain = unstroked(c))
      return QChar(plain);
    const QString decomposed = QChar::decomposition(c);
    if (decomposed.isEmpty())
      break;
    const char32_t first = decomposed.at(0).isHighSurrogate() && decomposed.size() > 1
                               ? QChar::surrogateToUcs4(decomposed.at(0), decomposed.at(1))
                               : decomposed.at(0).unicode();
    if (first == c || first > 0xFFFF || QChar::isMark(first))
      break;
    c = first;
    if (byteOf(char16_t(c)) >= 0)
      return QChar(char16_t(c));
  }
  return QLatin1Char('?');
}

QChar toAnsiChar(QChar c) {
  return toAnsiChar(char32_t(c.unicode()));
}

QString toAnsi(const QString& text) {
  if (fits(text))
    return text;
  QString out;
  out.reserve(text.size());
  eachAnsiChar(text, [&out](QChar c) { out.append(c); });
  return out;
}

bool fits(QStringView text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80 && byteOf(c.unicode()) < 0)
      return false;
  }
  return true;
}

QByteArray encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  eachAnsiChar(text, [&out](QChar c) { out.append(char(byteOf(c.unicode()))); });
  return out;
}

QString decode(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    p[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

}  // namespace vantari::codepage
