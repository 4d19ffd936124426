/*
 * Builds the pilot's task from the selected entries and the turnpoint lines. Each entry's code is
 * matched to a line, and take-off, start, turnpoints and finish are read from their lines with
 * their zone sizes; the landing is only recorded in entryLines. Coordinates are kept twice: in
 * radians for the task distance, and as degrees rounded to five decimals for other instruments.
 * CUP elevation fields become whole metres.
 */
#include "exchange/selectiontask.h"

#include <QRegularExpression>
#include <cmath>

#include "core/error.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "exchange/polyline.h"
#include "task/taskdistance.h"
#include "task/taskpointmessages.h"

namespace vantari {

namespace {

// An entry with this code gets line -1, whatever the turnpoint lines hold.
const QString kNoPointCode = QStringLiteral("NO POINT");

double fiveDecimals(double degrees) {
  // 51.186944 gives 5118694.4, which rounds to 5118694, so the result is 51.18694.
  return double(roundHalfUp(degrees * 100000.0)) / 100000.0;
}

// The point of turnpoint line `line`; throws VantariError when its coordinates cannot be read.
SelectionPoint pointOfLine(const QString& entry, const QStringList& cupLines, qsizetype line,
                           const QString& description, int radius) {
  SelectionPoint p;
  p.entry = entry;
  p.line = line;
  const QString& text = cupLines.at(line);
  p.coord = cupLineCoord(text);
  p.point.name = cupFieldValue(text, CupField::Name).trimmed();
  p.point.description = description;
  p.point.lat = fiveDecimals(p.coord.lat * 180.0 / kPi);
  p.point.lon = fiveDecimals(p.coord.lon * 180.0 / kPi);
  // Field 6 is read as written; an empty or unreadable field leaves the altitude unset.
  p.point.altitude = cupElevationMetres(rawCupField(text, 6));
  p.point.radius = radius;
  return p;
}

}  // namespace

ExchangeTask SelectionTask::exchangeTask() const {
  ExchangeTask task;
  if (takeoff)
    task.takeoff = takeoff->point;
  for (const SelectionPoint& p : course)
    task.course.append(p.point);
  return task;
}

QString rawCupField(const QString& line, int n) {
  const QList<QStringView> fields = csvFields(line);
  // Fields count from 1; a number of 0 or less, or one past the last field, gives an empty text.
  return n >= 1 && n <= fields.size() ? fields.at(n - 1).toString() : QString();
}

std::optional<int> cupElevationMetres(const QString& field) {
  // Accepts an optional minus, digits with optional decimals, and an optional m or ft in any
  // letter case; an empty field does not match.
  static const QRegularExpression height(
      QStringLiteral("^\\s*(-?\\d+(?:\\.\\d*)?)\\s*(m|ft)?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = height.match(field);
  if (!m.hasMatch())
    return std::nullopt;
  double value = m.captured(1).toDouble();
  // "1150ft" gives 350.52 m, which rounds to 351.
  if (m.captured(2).compare(QLatin1String("ft"), Qt::CaseInsensitive) == 0)
    value *= 0.3048;
  // A height beyond 100 km either way counts as no height.
  if (std::abs(value) > 100000.0)
    return std::nullopt;
  return int(roundHalfUp(value));
}

SelectionTaskOutcome selectionTask(const QStringList& selection, const QStringList& cupLines) {
  const qsizetype n = selection.size();
  // Take-off, start, at least one turnpoint, finish and landing make five entries.
  if (n < 5)
    return {std::nullopt, QStringLiteral("No complete task defined !")};
  QStringList codes;
  for (const QString& entry : selection)
    codes.append(entryCode(entry));
  const std::vector<qsizetype> lines = lastLinesWithCodes(cupLines, codes);

  SelectionTask task;
  for (qsizetype i = 0; i < n; ++i)
    task.entryLines.append(codes.at(i) == kNoPointCode ? -1 : lines[size_t(i)]);

  // The loop stops before the last entry, the landing. With n = 5, entries 0 to 3 are take-off,
  // start, turnpoint and finish.
  for (qsizetype i = 0; i < n - 1; ++i) {
    const QString& entry = selection.at(i);
    const qsizetype line = task.entryLines.at(i);
    if (line < 0) {
      if (i == 0)
        continue;  // a take-off that is no turnpoint is left out, as the map leaves it out
      return {std::nullopt, notAmongTurnpointsMessage(entry)};
    }
    const bool start = i == 1;
    const bool finish = i == n - 2;
    const QString description = i == 0   ? QStringLiteral("Take-off")
                                : start  ? QStringLiteral("Start")
                                : finish ? QStringLiteral("Finish")
                                         : QString();
    const int radius = i == 0   ? kTakeoffRadius
                       : start  ? kStartRadius
                       : finish ? kFinishRadius
                                : kTurnpointRadius;
    // The try also covers the take-off, so a take-off line whose coordinates cannot be read is
    // refused rather than left out.
    try {
      SelectionPoint p = pointOfLine(entry, cupLines, line, description, radius);
      if (i == 0)
        task.takeoff = std::move(p);
      else
        task.course.append(std::move(p));
    } catch (const VantariError&) {
      return {std::nullopt, unreadableCoordinatesMessage(entry)};
    }
  }
  return {std::move(task), QString()};
}

}  // namespace vantari
