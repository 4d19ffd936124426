#include "exchange/cuptaskreader.h"

#include <cmath>

#include "cup/cupcoordinate.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "exchange/selectiontask.h"
#include "library/tasklibrary.h"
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

}  // namespace

QStringList cupTaskChoices(const QStringList& fileLines) {
  const qsizetype marker = findCupMarker(fileLines, 1);
  if (marker < 0)
    return {};
  return taskDisplayLines(fileLines, marker);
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
  point.altitude = cupElevationMetres(presentCupField(cupLine, CupField::Elevation)).value_or(0);
  return point;
}

ExchangeRead readCupTask(const QStringList& fileLines, int row, const QString& source) {
  const qsizetype marker = findCupMarker(fileLines, 1);
  if (marker < 0 || row < 0 || marker + 1 + row >= fileLines.size())
    return refusedExchangeRead(source, {}, QStringLiteral("a task line after the \"----\" line"));
  const qsizetype lineIndex = marker + 1 + row;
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
    if (found[size_t(i)] < 1) {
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
  return {task, {}};
}

}  // namespace vantari
