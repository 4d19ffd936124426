/*
 * Turns lists of whole numbers into the polyline number code and back, each value coded on its
 * own, and rounds halves upward for callers that scale degrees before coding.
 */
#include "exchange/polyline.h"

#include <cmath>

namespace vantari {

QString encodePolyline(const QList<qint64>& values) {
  QString out;
  for (qint64 v : values) {
    // Zig-zag step: 40 gives 80 and -3 gives ~(-6) = 5, so the lowest bit holds the sign.
    quint64 u = static_cast<quint64>(v) << 1;
    if (v < 0)
      u = ~u;
    // For 40 (u = 80) this writes 'o' (16 | 0x20, plus 63), then 'A' (2 plus 63).
    while (u >= 0x20) {
      out += QChar(static_cast<char16_t>((0x20 | (u & 0x1f)) + 63));
      u >>= 5;
    }
    out += QChar(static_cast<char16_t>(u + 63));
  }
  return out;
}

std::optional<QList<qint64>> decodePolyline(QStringView text) {
  QList<qint64> values;
  quint64 u = 0;
  int shift = 0;
  bool inValue = false;
  for (QChar c : text) {
    const int code = c.unicode();
    if (code < '?' || code > '~')
      return std::nullopt;
    const quint64 group = static_cast<quint64>(code - 63);
    // A value has at most twelve five-bit groups; a thirteenth group would go past 60 bits.
    if (shift > 55)
      return std::nullopt;  // more than 60 bits: not a value of ours
    u |= (group & 0x1f) << shift;
    shift += 5;
    inValue = true;
    if (group < 0x20) {
      const quint64 half = u >> 1;
      values.append((u & 1) ? static_cast<qint64>(~half) : static_cast<qint64>(half));
      u = 0;
      shift = 0;
      inValue = false;
    }
  }
  if (inValue)
    return std::nullopt;
  return values;
}

qint64 roundHalfUp(double x) {
  return static_cast<qint64>(std::floor(x + 0.5));
}

}  // namespace vantari
