/*
 * Reads a glide computer task file in one pass of a stream reader. readTask checks the root, and
 * readPoint and readWaypoint collect each <Point> with its zone attributes set aside. Zone sizes
 * become radii only after OptionalStart points are dropped, because start and finish depend on the
 * final course. Failed checks raise a refusal with a position, which readTsk catches. After an XML
 * error the readers return early with what they have, and readTsk turns the reader's error into a
 * refusal.
 */
#include "exchange/tskreader.h"

#include <QXmlStreamReader>
#include <cmath>
#include <optional>

#include "exchange/selectiontask.h"

namespace vantari {

namespace {

QString here(const QXmlStreamReader& reader) {
  // The position of the reader's current token, used in refusals.
  return QStringLiteral("line %1, column %2").arg(reader.lineNumber()).arg(reader.columnNumber());
}

// An attribute as a number; nothing when it is absent or no number.
std::optional<double> numberAttribute(const QXmlStreamAttributes& attributes, const char* name) {
  const QStringView text = attributes.value(QLatin1String(name));
  bool ok = false;
  // An absent attribute gives an empty view, which fails to convert; NaN and infinities are
  // refused too.
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Zone sizes (a cylinder's radius, a line's whole length) other instruments take, in metres.
constexpr double kMinZoneSize = 1;
constexpr double kMaxZoneSize = 100000;

// A size attribute of a zone within kMinZoneSize..kMaxZoneSize, `missing` when it is absent;
// refused at `position` when it is no such number.
double zoneSize(const QXmlStreamAttributes& zone, const char* name, double missing,
                const QString& position) {
  // An absent attribute takes the default. A present one with a bad value is refused, so an empty
  // attribute is not treated as absent.
  if (!zone.hasAttribute(QLatin1String(name)))
    return missing;
  const std::optional<double> size = numberAttribute(zone, name);
  if (!size || *size < kMinZoneSize || *size > kMaxZoneSize)
    refuseExchange(position + QStringLiteral(", \"%1\"").arg(QLatin1String(name)),
                   QStringLiteral("a zone size from 1 to 100000 m"));
  return *size;
}

// The cylinder radius, or half the line's length, of an observation zone, with the sizes the
// glide computer gives a zone whose size is missing.
int zoneRadius(const QXmlStreamAttributes& zone, bool startOrFinish, const QString& position) {
  const QStringView type = zone.value(QLatin1String("type"));
  if (type == QLatin1String("Line"))
    return int(std::lround(zoneSize(zone, "length", 1000.0, position) / 2.0));
  if (type == QLatin1String("FAISector"))
    return startOrFinish ? 1000 : 10000;
  // Cylinders, and any other or missing type, read a radius, which is 10000 when absent.
  return int(std::lround(zoneSize(zone, "radius", 10000.0, position)));
}

// Element names as the glide computer reads them: in any letter case.
bool isElement(const QXmlStreamReader& reader, QLatin1String name) {
  return reader.name().compare(name, Qt::CaseInsensitive) == 0;
}

// Keeps the raw zone attributes, because a point's radius depends on whether it ends up first or
// last in the course, which is known only once all points are read.
struct TskPoint {
  ExchangePoint point;
  QString type;
  bool hasLocation = false;
  bool hasZone = false;
  QXmlStreamAttributes zone;
  QString zonePosition;  // where the <ObservationZone> is, for a refusal
};

void readWaypoint(QXmlStreamReader& reader, TskPoint& tsk) {
  const QXmlStreamAttributes attributes = reader.attributes();
  tsk.point.name = attributes.value(QLatin1String("name")).trimmed().toString();
  tsk.point.description = attributes.value(QLatin1String("comment")).toString();
  if (attributes.hasAttribute(QLatin1String("altitude"))) {
    const std::optional<double> altitude = numberAttribute(attributes, "altitude");
    // A present altitude must lie within kMinAltitude..kMaxAltitude; without the attribute the
    // point has no height.
    if (!altitude || *altitude < kMinAltitude || *altitude > kMaxAltitude)
      refuseExchange(here(reader) + QStringLiteral(", \"altitude\""),
                     QStringLiteral("an altitude from -1000 to 9000 m"));
    tsk.point.altitude = int(std::lround(*altitude));
  }
  // Reads the children up to </Waypoint>; when several <Location> elements occur, the last one
  // wins.
  while (reader.readNextStartElement()) {
    if (isElement(reader, QLatin1String("Location"))) {
      const QXmlStreamAttributes location = reader.attributes();
      const std::optional<double> lat = numberAttribute(location, "latitude");
      const std::optional<double> lon = numberAttribute(location, "longitude");
      if (!lat || !lon || !isValidLatLon(*lat, *lon))
        refuseExchange(here(reader),
                       QStringLiteral("a latitude within 90 and a longitude within 180 "
                                      "degrees"));
      tsk.point.lat = *lat;
      tsk.point.lon = *lon;
      tsk.hasLocation = true;
    }
    reader.skipCurrentElement();
  }
}

TskPoint readPoint(QXmlStreamReader& reader, int number) {
  TskPoint tsk;
  // number counts every <Point> from 1, OptionalStart points included, so it matches the file.
  const QString where = here(reader) + QStringLiteral(", point %1").arg(number);
  tsk.type = reader.attributes().value(QLatin1String("type")).toString();
  static const QStringList kTypes = {QStringLiteral("Start"), QStringLiteral("Turn"),
                                     QStringLiteral("Area"), QStringLiteral("Finish"),
                                     QStringLiteral("OptionalStart")};
  // The type check is case-sensitive, unlike the element names. The type only serves to drop
  // OptionalStart points; start and finish follow from position.
  if (!kTypes.contains(tsk.type))
    refuseExchange(where,
                   QStringLiteral("a point type \"Start\", \"Turn\", \"Area\", \"Finish\" or "
                                  "\"OptionalStart\""));
  bool hasWaypoint = false;
  while (reader.readNextStartElement()) {
    if (isElement(reader, QLatin1String("Waypoint"))) {
      hasWaypoint = true;
      readWaypoint(reader, tsk);
      // readWaypoint has already read up to </Waypoint>; skipping again here would swallow the
      // next sibling.
      continue;
    }
    if (isElement(reader, QLatin1String("ObservationZone"))) {
      tsk.hasZone = true;
      tsk.zone = reader.attributes();
      // The reader moves on before the zone becomes a radius, so its position is kept for a later
      // refusal; a later zone replaces an earlier one.
      tsk.zonePosition = here(reader) + QStringLiteral(", point %1").arg(number);
    }
    reader.skipCurrentElement();
  }
  // After an XML error, missing parts are not the problem, so there is no refusal here; readTsk
  // reports the error.
  if (reader.hasError())
    return tsk;
  if (!hasWaypoint || tsk.point.name.isEmpty() || !tsk.hasLocation)
    refuseExchange(where, QStringLiteral("a <Waypoint> with a name and a <Location>"));
  return tsk;
}

ExchangeTask readTask(QXmlStreamReader& reader) {
  // When no start element is found, an XML error is left to readTsk; otherwise the root is
  // missing.
  if (!reader.readNextStartElement()) {
    if (reader.hasError())
      return {};
    refuseExchange(here(reader), QStringLiteral("the root element <Task>"));
  }
  if (!isElement(reader, QLatin1String("Task")))
    refuseExchange(
        here(reader),
        QStringLiteral("the root element <Task>, found <%1>").arg(reader.name().toString()));
  QList<TskPoint> points;
  while (reader.readNextStartElement()) {
    if (isElement(reader, QLatin1String("Point"))) {
      TskPoint point = readPoint(reader, int(points.size()) + 1);
      if (reader.hasError())
        return {};
      points.append(std::move(point));
    } else {
      reader.skipCurrentElement();
    }
  }
  ExchangeTask task;
  QList<const TskPoint*> course;
  for (const TskPoint& point : points) {
    if (point.type != QLatin1String("OptionalStart"))
      course.append(&point);
  }
  for (qsizetype i = 0; i < course.size(); ++i) {
    const TskPoint& tsk = *course.at(i);
    const bool first = i == 0;
    const bool last = i == course.size() - 1;
    ExchangePoint p = tsk.point;
    if (tsk.hasZone)
      p.radius = zoneRadius(tsk.zone, first || last, tsk.zonePosition);
    else
      p.radius = first ? kStartRadius : last ? kFinishRadius : kTurnpointRadius;
    task.course.append(p);
  }
  // After an XML error the reader has stopped early, so the count is not checked and readTsk
  // reports the error.
  if (!reader.hasError() && task.course.size() < 2)
    refuseExchange(QStringLiteral("<Task>"),
                   QStringLiteral("a start and a finish: two <Point> elements "
                                  "or more"));
  return task;
}

}  // namespace

ExchangeRead readTsk(const QByteArray& xml, const QString& source) {
  // Refused before parsing, at the first byte past the limit.
  if (xml.size() > kMaxTskFileBytes) {
    return refusedExchangeRead(source, QStringLiteral("byte %1").arg(kMaxTskFileBytes + 1),
                               QStringLiteral("the end of the file: a .tsk file holds at most "
                                              "64 KiB"));
  }
  // Blank text is refused here as lacking the root; the stream reader would report it only as a
  // premature end.
  if (xml.trimmed().isEmpty()) {
    return refusedExchangeRead(source, QStringLiteral("line 1, column 1"),
                               QStringLiteral("the root element <Task>"));
  }
  QXmlStreamReader reader(xml);
  ExchangeTask task;
  try {
    task = readTask(reader);
  } catch (const ExchangeRefusal& refused) {
    return refusedExchangeRead(source, refused.position, refused.expected);
  }
  // Whatever follows the root element must be well-formed too.
  while (!reader.hasError() && !reader.atEnd())
    reader.readNext();
  // A premature end means the text stopped inside an element; any other error is malformed XML.
  // Both are refused at the reader's position with its message.
  if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
    return refusedExchangeRead(source, here(reader),
                               QStringLiteral("well-formed XML (%1)").arg(reader.errorString()));
  }
  if (reader.hasError()) {
    return refusedExchangeRead(
        source, here(reader),
        QStringLiteral("the rest of the XML text (%1)").arg(reader.errorString()));
  }
  return {task, {}};
}

}  // namespace vantari
