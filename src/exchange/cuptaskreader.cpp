#include "exchange/cuptaskreader.h"

#include <cmath>

#include "cup/cupcoordinate.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "exchange/cupobszone.h"
#include "exchange/selectiontask.h"
#include "task/taskdistance.h"

namespace vantari {

namespace {

// A CUP angle (DDMM.mmm or DDDMM.mmm and the letter) in degrees, negative for S and W.
double cupDegrees(const QString& field, int degreeDigits, QChar negativeLetter) {
  const double degrees = field.left(degreeDigits).toInt();
  const double minutes = field.mid(degreeDigits, field.size() - degreeDigits - 1).toDouble();
  const double value = degrees + minutes / 60.0;
  return field.endsWith(negativeLetter) ? -value : value;
}

// The largest zone radius other instruments take, in metres.
constexpr double kMaxCupZoneRadius = 500000;

// The indexes of the task lines after the marker: the Options and ObsZone lines that belong to
// the task line before them are no tasks.
QList<qsizetype> taskLineIndexes(const QStringList& fileLines) {
  QList<qsizetype> lines;
  const qsizetype marker = findCupMarker(fileLines, 1);
  if (marker < 0)
    return lines;
  for (qsizetype i = marker + 1; i < fileLines.size(); ++i) {
    if (!isCupTaskDetailLine(fileLines.at(i)))
      lines.append(i);
  }
  return lines;
}

}  // namespace

QStringList cupTaskChoices(const QStringList& fileLines) {
  QStringList shown;
  for (qsizetype line : taskLineIndexes(fileLines))
    shown.append(taskDisplayLine(fileLines.at(line)));
  return shown;
}

std::optional<ExchangePoint> cupTurnpoint(const QString& cupLine) {
  const QString latitude = presentCupField(cupLine, CupField::Latitude);
  const QString longitude = presentCupField(cupLine, CupField::Longitude);
  if (!isCupLatitude(latitude) || !isCupLongitude(longitude))
    return std::nullopt;
  ExchangePoint point;
  point.name = cupFieldValue(cupLine, CupField::Name).trimmed();
  point.lat = cupDegrees(latitude, 2, QLatin1Char('S'));
  point.lon = cupDegrees(longitude, 3, QLatin1Char('W'));
  point.altitude = cupElevationMetres(presentCupField(cupLine, CupField::Elevation));
  // A height other instruments refuse is no height for them: the readers agree on the range.
  point.altitude = writableAltitude(point);
  return point;
}

ExchangeRead readCupTask(const QStringList& fileLines, int row, const QString& source) {
  const QList<qsizetype> taskLines = taskLineIndexes(fileLines);
  if (row < 0 || row >= taskLines.size())
    return refusedExchangeRead(source, {}, QStringLiteral("a task line after the \"----\" line"));
  const qsizetype lineIndex = taskLines.at(row);
  const QString line = QStringLiteral("line %1").arg(lineIndex + 1);
  const QStringList names = savedTaskFields(taskDisplayLine(fileLines.at(lineIndex)));
  if (names.size() < 4) {
    return refusedExchangeRead(source, line,
                               QStringLiteral("four points or more: take-off, start, finish "
                                              "and landing"));
  }
  const QStringList cupLines = normaliseCupLines(fileLines);
  const std::vector<qsizetype> found = lastLinesWithNames(cupLines, names);
  QList<ExchangePoint> points;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Field 1 of a task line is the task's own name: the points are fields 2 on.
    const QString field = line + QStringLiteral(", field %1").arg(i + 2);
    // A blank name names no turnpoint, even where a line of the file has a blank name.
    if (found[size_t(i)] < 1 || csvValue(names.at(i)).trimmed().isEmpty()) {
      return refusedExchangeRead(
          source, field,
          QStringLiteral("the name of a turnpoint of this file, found %1").arg(names.at(i)));
    }
    const std::optional<ExchangePoint> point = cupTurnpoint(cupLines.at(found[size_t(i)]));
    if (!point) {
      return refusedExchangeRead(
          source, QStringLiteral("line %1").arg(found[size_t(i)] + 1),
          QStringLiteral("a valid latitude and longitude for %1").arg(names.at(i)));
    }
    points.append(*point);
  }
  ExchangeTask task;
  task.takeoff = points.first();
  task.takeoff->radius = kTakeoffRadius;
  task.course = points.mid(1, points.size() - 2);
  task.landing = points.last();
  for (qsizetype i = 0; i < task.course.size(); ++i) {
    task.course[i].radius = i == 0                        ? kStartRadius
                            : i == task.course.size() - 1 ? kFinishRadius
                                                          : kTurnpointRadius;
  }
  // The zones of the lines after the task line, numbered from the start; other lines end them.
  for (qsizetype z = lineIndex + 1; z < fileLines.size() && isCupTaskDetailLine(fileLines.at(z));
       ++z) {
    const std::optional<CupObsZone> zone = cupObsZone(fileLines.at(z));
    if (!zone || !zone->radius || zone->point < 0 || zone->point >= task.course.size())
      continue;
    const double radius = *zone->radius;
    if (!(radius >= 1.0 && radius <= kMaxCupZoneRadius)) {
      return refusedExchangeRead(source, QStringLiteral("line %1, \"R1\"").arg(z + 1),
                                 QStringLiteral("a zone radius from 1 to 500000 m"));
    }
    task.course[zone->point].radius = int(std::lround(radius));
  }
  return {task, {}};
}

}  // namespace vantari
