/*
 * Turns the pilot's selected task entries and the CUP turnpoint lines into the map's point lists
 * of coordinate texts. CUP coordinates (degrees, minutes in thousandths and a hemisphere letter)
 * are cut out by fixed character positions. cupDegrees converts them to decimal degrees, and
 * mapCoordText writes them with five decimals. buildMapPointLists matches each selection entry to
 * a turnpoint line and stops at the first inner task point that cannot be drawn.
 */
#include "map/mappoints.h"

#include <algorithm>

#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "task/taskpointmessages.h"

namespace vantari {

namespace {

const QString kNoPointCode = QStringLiteral("NO POINT");
const QString kDummyName = QStringLiteral("DUMMY");
constexpr int kTaskNameCount = 30;

std::optional<int> digitsValue(const QString& text) {
  // More than nine digits is refused so that value * 10 stays within int: nine digits remain below
  // 1,000,000,000.
  if (text.isEmpty() || text.size() > 9)
    return std::nullopt;
  int value = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

// Character `pos` (counted from 1) of the text, or a blank past its end.
QChar charAt(const QString& text, int pos) {
  // A missing hemisphere letter reads as a blank, which leaves the value positive.
  return pos <= text.size() ? text.at(pos - 1) : QLatin1Char(' ');
}

// Characters `from` to `to` (counted from 1, both included).
QString chars(const QString& text, int from, int to) {
  // Example: chars("5107830N", 3, 7) is "07830".
  return text.mid(from - 1, to - from + 1);
}

std::optional<TLoc> pointOf(std::optional<double> lat, std::optional<double> lon) {
  if (!lat || !lon)
    return std::nullopt;
  return TLoc{mapCoordText(*lat), mapCoordText(*lon)};
}

}  // namespace

std::optional<double> cupDegrees(const QString& degrees, const QString& thousandths,
                                 QChar hemisphere) {
  const std::optional<int> deg = digitsValue(degrees);
  const std::optional<int> min = digitsValue(thousandths);
  if (!deg || !min)
    return std::nullopt;
  // Worked example: "51", "07830", 'N' gives 51 + 7830 / 60000 = 51.1305. "004", "07250", 'E'
  // gives about 4.120833, written as 4.12083.
  const double value = *deg + *min / 60000.0;
  return hemisphere == QLatin1Char('S') || hemisphere == QLatin1Char('W') ? -value : value;
}

QString mapCoordText(double degrees) {
  QString text = formatFixed(degrees, 5);
  // A value that rounds to zero is written without a sign.
  if (text.startsWith(QLatin1Char('-')) &&
      text.mid(1).remove(QLatin1Char('0')) == QLatin1String("."))
    text.remove(0, 1);
  return text;
}

std::optional<TLoc> compactEntryPoint(const QString& compact) {
  // Fixed positions in "5107830N,00407250E": degrees at 1-2, thousandths at 3-7, letter at 8,
  // comma at 9, then degrees at 10-12, thousandths at 13-17, letter at 18.
  return pointOf(cupDegrees(chars(compact, 1, 2), chars(compact, 3, 7), charAt(compact, 8)),
                 cupDegrees(chars(compact, 10, 12), chars(compact, 13, 17), charAt(compact, 18)));
}

std::optional<TLoc> turnpointLinePoint(const QString& cupLine) {
  const QString lat = cupField(cupLine, CupField::Latitude);
  const QString lon = cupField(cupLine, CupField::Longitude);
  // These positions count the field itself, dot included. In "5107.830N" characters 3-8 are
  // "07.830", which pass through stripDot because cupDegrees takes digits only. The letter is
  // character 9 (10 for the longitude).
  return pointOf(cupDegrees(chars(lat, 1, 2), stripDot(chars(lat, 3, 8)), charAt(lat, 9)),
                 cupDegrees(chars(lon, 1, 3), stripDot(chars(lon, 4, 9)), charAt(lon, 10)));
}

QString mapTurnpointName(const QString& cupLine) {
  return cupField(cupLine, CupField::Name).replace(QLatin1Char('\''), QLatin1Char(' '));
}

MapListsOutcome buildMapPointLists(const QStringList& selection, const QStringList& cupLines,
                                   const MapPointLists& previous) {
  const qsizetype n = selection.size();
  MapPointLists lists;

  lists.MapTaskNames = previous.MapTaskNames;
  // At least 30 names. Names past the selection keep the previous command's values, and slots the
  // previous lists did not have start empty.
  lists.MapTaskNames.resize(std::max<qsizetype>(kTaskNameCount, n));
  QStringList codes;
  for (const QString& entry : selection)
    codes.append(entryCode(entry));
  const std::vector<qsizetype> lines = lastLinesWithCodes(cupLines, codes);

  lists.MapTaskPoints.resize(n);
  for (qsizetype i = 0; i < n; ++i) {
    const bool drawn = i > 0 && i < n - 1;  // take-off and landing are not drawn
    // A "NO POINT" code never takes a line, even if a CUP line carries that code.
    const qsizetype line = codes.at(i) == kNoPointCode ? -1 : lines[size_t(i)];
    // Names are set before the skip below, so take-off and landing also get their names.
    if (codes.at(i) == kNoPointCode)
      lists.MapTaskNames[i] = kDummyName;
    else if (line >= 0)
      lists.MapTaskNames[i] = mapTurnpointName(cupLines.at(line));
    if (!drawn)
      continue;
    // The first inner entry that fails ends the build, and no partial lists are returned. A
    // selection of 4 entries checks only entries 1 and 2; one of 2 or fewer checks none.
    if (line < 0)
      return {std::nullopt, notAmongTurnpointsMessage(selection.at(i))};
    const QString& cupLine = cupLines.at(line);
    // Task points use the compact form, so the latitude field must hold exactly two degree digits
    // and five minute digits once the dot is gone.
    const QString compact = stripDot(cupField(cupLine, CupField::Latitude)) + QLatin1Char(',') +
                            stripDot(cupField(cupLine, CupField::Longitude));
    const std::optional<TLoc> point = compactEntryPoint(compact);
    if (!point)
      return {std::nullopt, unreadableCoordinatesMessage(selection.at(i))};
    lists.MapTaskPoints[i] = *point;
  }

  const qsizetype count = cupLines.size();
  lists.MapTurnpoints.resize(count);
  lists.MapTurnpointNames.resize(count);
  for (qsizetype i = 1; i < count; ++i) {
    // Unreadable coordinates become an empty TLoc, the placeholder the map leaves out.
    lists.MapTurnpoints[i - 1] = turnpointLinePoint(cupLines.at(i)).value_or(TLoc{});
    lists.MapTurnpointNames[i - 1] = mapTurnpointName(cupLines.at(i));
  }
  return {std::move(lists), QString()};
}

}  // namespace vantari
