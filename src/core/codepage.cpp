#include "core/codepage.h"

#include <array>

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

}  // namespace

QChar toAnsiChar(QChar c) {
  const char16_t u = c.unicode();
  if (byteOf(u) >= 0)
    return c;
  const QString decomposed = c.decomposition();
  if (!decomposed.isEmpty() && byteOf(decomposed.at(0).unicode()) >= 0 &&
      !decomposed.at(0).isMark()) {
    return decomposed.at(0);
  }
  return QLatin1Char('?');
}

QString toAnsi(const QString& text) {
  QString out = text;
  QChar* p = out.data();
  for (qsizetype i = 0, n = out.size(); i < n; ++i) {
    if (p[i].unicode() >= 0x80)
      p[i] = toAnsiChar(p[i]);
  }
  return out;
}

QByteArray encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text)
    out.append(char(byteOf(toAnsiChar(c).unicode())));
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
