/*
 * Writes the course as an XML racing task with one <Point> per course point: the first is the
 * start, the last the finish and the rest turns. The take-off is not written.
 */
#include "exchange/tskwriter.h"

#include <QString>

#include "exchange/exchangetext.h"

namespace vantari {

QByteArray tskFile(const ExchangeTask& task) {
  QString s = QStringLiteral("<Task type=\"RT\">\n");
  for (qsizetype i = 0; i < task.course.size(); ++i) {
    const ExchangePoint& p = task.course.at(i);
    const bool start = i == 0;
    const bool finish = i == task.course.size() - 1;
    s += QStringLiteral(" <Point type=\"%1\">")
             .arg(start    ? QStringLiteral("Start")
                  : finish ? QStringLiteral("Finish")
                           : QStringLiteral("Turn"));
    s += QStringLiteral("<Waypoint name=\"%1\"").arg(xmlEscaped(p.name));
    // An unknown height, or one other instruments refuse, is left out rather than written as 0.
    if (const std::optional<int> altitude = writableAltitude(p))
      s += QStringLiteral(" altitude=\"%1\"").arg(*altitude);
    s += QLatin1Char('>');
    // degreesText writes at most five decimals and drops trailing zeros, so 7.0 is written as 7.
    s += QStringLiteral("<Location latitude=\"%1\" longitude=\"%2\"/></Waypoint>")
             .arg(degreesText(p.lat), degreesText(p.lon));
    // The radius is half the line, so radius 500 gives length 1000, which readTsk reads back as
    // radius 500. A course of one point gets only a start.
    if (start)
      s += QStringLiteral("<ObservationZone type=\"Line\" length=\"%1\"/>").arg(2 * p.radius);
    else
      s += QStringLiteral("<ObservationZone type=\"Cylinder\" radius=\"%1\"/>").arg(p.radius);
    s += QStringLiteral("</Point>\n");
  }
  s += QStringLiteral("</Task>\n");
  return s.toUtf8();
}

}  // namespace vantari
