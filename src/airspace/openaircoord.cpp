#include "airspace/openaircoord.h"

namespace vantari {

namespace {

// A cursor over the argument; written by hand since a national file holds some 100,000 points.
struct Cursor {
  QStringView text;
  qsizetype at = 0;

  bool atEnd() const { return at >= text.size(); }
  QChar peek() const { return atEnd() ? QChar() : text[at]; }
  void skipSeparators() {
    while (!atEnd() && (text[at].isSpace() || text[at] == QLatin1Char(',')))
      ++at;
  }
  void skipSpaces() {
    while (!atEnd() && text[at].isSpace())
      ++at;
  }
  // Up to `maxDigits` digits, then optionally a fraction; nothing without a digit.
  std::optional<double> number(int maxDigits, bool fraction, bool* hadFraction = nullptr) {
    double value = 0;
    int digits = 0;
    while (!atEnd() && text[at].isDigit() && text[at].unicode() < 128) {
      if (++digits > maxDigits)
        return std::nullopt;
      value = value * 10 + (text[at++].unicode() - '0');
    }
    if (digits == 0)
      return std::nullopt;
    if (fraction && peek() == QLatin1Char('.')) {
      ++at;
      double scale = 0.1;
      int decimals = 0;
      while (!atEnd() && text[at].isDigit() && text[at].unicode() < 128) {
        if (++decimals <= 12)
          value += (text[at].unicode() - '0') * scale;
        scale /= 10;
        ++at;
      }
      if (decimals == 0)
        return std::nullopt;
      if (hadFraction)
        *hadFraction = true;
    }
    return value;
  }
  // One angle: degrees, minutes and optional seconds, then one of the two hemisphere letters.
  // Negative for the second letter.
  std::optional<double> angle(int degreeDigits, double limit, char positive, char negative) {
    const auto degrees = number(degreeDigits, false);
    if (!degrees || peek() != QLatin1Char(':'))
      return std::nullopt;
    ++at;
    bool minuteFraction = false;
    const auto minutes = number(2, true, &minuteFraction);
    if (!minutes || *minutes >= 60)
      return std::nullopt;
    double seconds = 0;
    if (peek() == QLatin1Char(':')) {
      ++at;
      const auto s = number(2, true);
      if (!s || *s >= 60 || minuteFraction)
        return std::nullopt;
      seconds = *s;
    }
    skipSpaces();
    const char letter = char(peek().toUpper().toLatin1());
    if (letter != positive && letter != negative)
      return std::nullopt;
    ++at;
    const double value = *degrees + *minutes / 60 + seconds / 3600;
    if (value > limit)
      return std::nullopt;
    return letter == negative ? -value : value;
  }
};

}  // namespace

std::optional<QList<GeoPoint>> parseOpenAirPoints(const QString& text) {
  Cursor c{text};
  QList<GeoPoint> points;
  for (;;) {
    c.skipSeparators();
    if (c.atEnd() || c.peek() == QLatin1Char('*'))
      break;  // the end, or a comment after the points
    const auto lat = c.angle(2, 90, 'N', 'S');
    if (!lat)
      return std::nullopt;
    c.skipSeparators();
    const auto lon = c.angle(3, 180, 'E', 'W');
    if (!lon)
      return std::nullopt;
    points.append({*lat, *lon});
  }
  if (points.isEmpty())
    return std::nullopt;
  return points;
}

}  // namespace vantari
