#include "task/taskdistance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cup/cupfields.h"
#include "platform/codepage.h"
#include "platform/error.h"

namespace vantari {

namespace {

// A number with a full stop as decimal separator; anything else (also inf and nan) is refused.
bool toNumber(const QString& text, double& value) {
  bool ok = false;
  value = text.toDouble(&ok);
  return ok && std::isfinite(value);
}

QString invalidCoordinate(const QString& field) {
  return QStringLiteral("\"%1\" is not a valid coordinate.").arg(field);
}

// The line index for each wanted text, comparing it with field `fieldNo` of every turnpoint line
// as BeforeComma gives it (each character through the code page), quotes removed when
// `withoutQuotes`. The lines are walked once, from the last one, so the highest index wins.
// Blank lines are skipped. Files may hold a hundred thousand lines: a field that is plain ASCII
// without quotes is looked up in place, and only fields of a wanted length are looked up at all.
std::vector<qsizetype> lastLinesWithField(const QStringList& cupLines, const QStringList& wanted,
                                          int fieldNo, bool withoutQuotes) {
  // Distinct wanted text -> its slot in `found`. The views point into `wanted`.
  std::unordered_map<std::u16string_view, size_t> slotOf;
  std::vector<qsizetype> found;
  qsizetype minLen = std::numeric_limits<qsizetype>::max();
  qsizetype maxLen = -1;
  const auto viewOf = [](QStringView v) {
    return std::u16string_view(v.utf16(), size_t(v.size()));
  };
  for (const QString& w : wanted) {
    if (slotOf.try_emplace(viewOf(w), found.size()).second) {
      found.push_back(-1);
      minLen = std::min(minLen, w.size());
      maxLen = std::max(maxLen, w.size());
    }
  }
  size_t missing = found.size();
  std::u16string key;
  for (qsizetype i = cupLines.size() - 1; i >= 1 && missing > 0; --i) {
    const QStringView line = cupLines.at(i);
    const char16_t* p = line.utf16();
    const qsizetype n = line.size();
    // Bounds of field `fieldNo` by the rule of BeforeComma: the text ended by its comma, or the
    // text after the last comma when fewer commas follow.
    qsizetype begin = 0;
    qsizetype end = n;
    int ended = 0;
    qsizetype quotes = 0;
    bool plain = true;  // ASCII only, no quotes
    for (qsizetype k = 0; k < n; ++k) {
      const char16_t c = p[k];
      if (c == u',') {
        if (++ended == fieldNo) {
          end = k;
          break;
        }
        begin = k + 1;
        quotes = 0;
        plain = true;
      } else if (c == u'"') {
        ++quotes;
        plain = false;
      } else if (c >= 0x80) {
        plain = false;
      }
    }
    const qsizetype length = end - begin - (withoutQuotes ? quotes : 0);
    if (length < minLen || length > maxLen)
      continue;
    std::u16string_view probe(p + begin, size_t(end - begin));
    if (!plain) {
      key.clear();
      for (char16_t c : probe) {
        if (withoutQuotes && c == u'"')
          continue;
        key.push_back(c < 0x80 ? c : codepage::toAnsiChar(QChar(c)).unicode());
      }
      probe = key;
    }
    const auto it = slotOf.find(probe);
    if (it == slotOf.end() || found[it->second] >= 0)
      continue;
    if (line.trimmed().isEmpty())
      continue;  // a blank line is no turnpoint, whatever is asked for
    found[it->second] = i;
    --missing;
  }
  std::vector<qsizetype> result;
  result.reserve(size_t(wanted.size()));
  for (const QString& w : wanted)
    result.push_back(found[slotOf.at(viewOf(w))]);
  return result;
}

}  // namespace

double cupAngle(const QString& field, QChar negativeLetter) {
  const bool negative = field.endsWith(negativeLetter);
  const QString digits = stripNSEW(field);
  double minutes = 0.0;
  double degrees = 0.0;
  if (!toNumber(digits.right(6), minutes) || !toNumber(digits.right(9), degrees))
    throw VantariError(invalidCoordinate(field));
  minutes /= 60.0;
  degrees = std::trunc(degrees / 100.0);
  double sum = degrees + minutes;
  if (negative)
    sum = -sum;
  return sum / 180.0 * kPi;
}

TaskCoord cupLineCoord(const QString& line) {
  // Field 5 may end the line; a line with fewer fields has no coordinates to read.
  const qsizetype commas = line.count(QLatin1Char(','));
  TaskCoord coord;
  try {
    coord.lat = cupAngle(commas >= 3 ? BeforeComma(line, 4) : QString(), QLatin1Char('S'));
    coord.lon = cupAngle(commas >= 4 ? BeforeComma(line, 5) : QString(), QLatin1Char('W'));
  } catch (const VantariError& e) {
    throw VantariError(
        QStringLiteral("Turnpoint %1 (%2): %3")
            .arg(BeforeComma(line, 1), stripQuote(BeforeComma(line, 2)), e.message()));
  }
  coord.written = true;
  return coord;
}

double legDistanceKm(const TaskCoord& a, const TaskCoord& b) {
  double x = std::sin(a.lat) * std::sin(b.lat) +
             std::cos(a.lat) * std::cos(b.lat) * std::cos(a.lon - b.lon);
  x = std::clamp(x, -1.0, 1.0);
  const double d = std::atan2(std::sqrt((1.0 + x) * (1.0 - x)), x) * kEarthRadiusKm;
  return std::isfinite(d) ? d : 0.0;
}

double taskDistanceKm(const std::vector<TaskCoord>& coords, int count) {
  const int last = std::min(count - 1, int(coords.size()) - 1);
  double sum = 0.0;
  const TaskCoord* previous = nullptr;
  for (int i = 2; i <= last; ++i) {
    const TaskCoord& point = coords[size_t(i)];
    if (!point.written)
      continue;
    if (previous)
      sum += legDistanceKm(*previous, point);
    previous = &point;
  }
  return sum;
}

QString taskDistanceText(const std::vector<TaskCoord>& coords, int count) {
  if (count < 2)
    return {};
  return formatFixed(taskDistanceKm(coords, count), 1);
}

std::vector<qsizetype> lastLinesWithCodes(const QStringList& cupLines, const QStringList& codes) {
  return lastLinesWithField(cupLines, codes, 2, true);
}

std::vector<qsizetype> lastLinesWithNames(const QStringList& cupLines, const QStringList& names) {
  return lastLinesWithField(cupLines, names, 1, false);
}

QStringList savedTaskFields(const QString& line) {
  QStringList fields;
  qsizetype start = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line.at(i) == QLatin1Char(',')) {
      fields.append(line.mid(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

}  // namespace vantari
