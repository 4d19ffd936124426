/*
 * Turns a course's zone radii into CUP "ObsZone" lines and reads such a line back into a point
 * number and a radius in metres. The writer numbers the points from 0 and picks the style by
 * position. The reader takes the point number from the first comma field and R1 from any later
 * field. isCupTaskDetailLine tells the task reader where a task's detail lines end.
 */
#include "exchange/cupobszone.h"

#include <QRegularExpression>
#include <cmath>

namespace vantari {

QStringList cupObsZoneLines(const QList<int>& courseRadii) {
  QStringList lines;
  // With one radius, index 0 is both start and finish and gets the start style; an empty list
  // gives no lines.
  const qsizetype finish = courseRadii.size() - 1;
  for (qsizetype i = 0; i < courseRadii.size(); ++i) {
    // Style 2 faces the next point, 3 the previous one, 1 is symmetrical; A1=180 a full circle.
    const QString zone = i == 0        ? QStringLiteral("Style=2,R1=%1m,A1=180,Line=1")
                         : i == finish ? QStringLiteral("Style=3,R1=%1m,A1=180")
                                       : QStringLiteral("Style=1,R1=%1m,A1=180");
    lines.append(QStringLiteral("ObsZone=%1,").arg(i) + zone.arg(courseRadii.at(i)));
  }
  return lines;
}

std::optional<CupObsZone> cupObsZone(const QString& line) {
  static const QLatin1String kKey("ObsZone=");
  if (!line.startsWith(kKey, Qt::CaseInsensitive))
    return std::nullopt;
  const QStringList fields = line.mid(kKey.size()).split(QLatin1Char(','));
  bool ok = false;
  CupObsZone zone;
  // split always yields at least one field, so first() exists even for "ObsZone=".
  zone.point = fields.first().trimmed().toInt(&ok);
  if (!ok)
    return std::nullopt;
  static const QRegularExpression size(
      QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?)\\s*(m|km|nm|ml)?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  // Each R1 field overwrites the radius of an earlier one, so the last R1 decides; fields without
  // R1 are ignored.
  for (qsizetype i = 1; i < fields.size(); ++i) {
    const QString& field = fields.at(i);
    if (!field.trimmed().startsWith(QLatin1String("R1="), Qt::CaseInsensitive))
      continue;
    const QRegularExpressionMatch m = size.match(field.trimmed().mid(3));
    if (!m.hasMatch()) {
      zone.radius = std::nan("");
      continue;
    }
    const QString unit = m.captured(2).toLower();
    const double factor = unit == QLatin1String("km")   ? 1000.0
                          : unit == QLatin1String("nm") ? 1852.0
                          : unit == QLatin1String("ml") ? 1609.344
                                                        : 1.0;
    // Example: "R1=2.5km" gives 2.5 × 1000 = 2500 m; "R1=3nm" gives 5556 m.
    zone.radius = m.captured(1).toDouble() * factor;
  }
  return zone;
}

bool isCupTaskDetailLine(const QString& line) {
  return line.startsWith(QLatin1String("Options"), Qt::CaseInsensitive) ||
         line.startsWith(QLatin1String("ObsZone="), Qt::CaseInsensitive);
}

}  // namespace vantari
