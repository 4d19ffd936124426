#include "exchange/cuptaskreader.h"

#include <cmath>

#include "cup/cupcoordinate.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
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

// Field 6 of a turnpoint line ("350.0m", "1148ft") in metres; 0 when it holds no number.
int cupElevation(const QString& field) {
  QString text = stripQuote(field).trimmed().toLower();
  double factor = 1.0;
  if (text.endsWith(QLatin1String("ft"))) {
    factor = 0.3048;
    text.chop(2);
  } else if (text.endsWith(QLatin1Char('m'))) {
    text.chop(1);
  }
  bool ok = false;
  const double value = text.toDouble(&ok) * factor;
  return ok && value > -1000.0 && value < 9000.0 ? int(std::lround(value)) : 0;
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
  point.name = stripQuote(cupField(cupLine, CupField::Name)).trimmed();
  point.lat = cupDegrees(latitude, 2, QLatin1Char('S'));
  point.lon = cupDegrees(longitude, 3, QLatin1Char('W'));
  point.altitude = cupElevation(presentCupField(cupLine, CupField::Elevation));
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
  task.takeoff->radius = kDefaultTakeoffRadius;
  task.course = points.mid(1, points.size() - 2);
  for (qsizetype i = 0; i < task.course.size(); ++i) {
    task.course[i].radius = i == 0                        ? kDefaultStartRadius
                            : i == task.course.size() - 1 ? kDefaultFinishRadius
                                                          : kDefaultTurnRadius;
  }
  return {task, {}};
}

}  // namespace vantari
