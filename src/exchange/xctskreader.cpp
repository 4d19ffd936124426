/*
 * Reads JSON tasks in two forms: version 1 with named keys, and version 2 with short keys and
 * polyline-coded numbers, the only form a QR text may hold after its prefix. readJson parses the
 * text, taskOfDocument checks the header keys, and taskOf reads each point with longPoint or
 * compactPoint, then splits the take-off from the course. A failed check raises a refusal naming a
 * position such as turnpoint 2, "lat", which readJson turns into a refused read. JSON syntax
 * errors are reported at their offset.
 */
#include "exchange/xctskreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

#include "exchange/polyline.h"
#include "exchange/selectiontask.h"

namespace vantari {

namespace {

QString keyAt(const QString& where, const char* key) {
  // point 2 and key lat give: point 2, "lat".
  return where + QStringLiteral(", \"") + QLatin1String(key) + QLatin1Char('"');
}

// The roles a point can have in the JSON forms.
enum class Role { Turn, Takeoff, Sss, Ess };

// Radii as other instruments accept them; heights as in exchangetask.h.
constexpr double kMaxRadius = 500000;

// radiusGiven separates a radius read from the file from one still unset, which taskOf fills by
// position.
struct ParsedPoint {
  ExchangePoint point;
  Role role = Role::Turn;
  bool radiusGiven = false;
};

double numberIn(const QJsonValue& value, const QString& position, double low, double high) {
  const double v = value.toDouble(std::nan(""));
  if (!value.isDouble() || !std::isfinite(v) || v < low || v > high)
    refuseExchange(position, QStringLiteral("a number from %1 to %2").arg(low).arg(high));
  return v;
}

QString nameOf(const QJsonValue& value, const QString& position) {
  // A name of spaces only is refused like a missing one.
  const QString name = value.toString().trimmed();
  if (!value.isString() || name.isEmpty())
    refuseExchange(position, QStringLiteral("the point's name"));
  return name;
}

QString optionalText(const QJsonValue& value, const QString& position) {
  // Absent and null both mean no text; any other non-string is refused.
  if (value.isUndefined() || value.isNull())
    return {};
  if (!value.isString())
    refuseExchange(position, QStringLiteral("a text"));
  return value.toString();
}

int wholeNumber(const QJsonValue& value) {
  const double v = value.toDouble(std::nan(""));
  // Non-numbers, fractions and values beyond a billion give -1, which no caller accepts.
  if (!value.isDouble() || std::floor(v) != v || std::abs(v) > 1e9)
    return -1;
  return int(v);
}

QJsonObject objectAt(const QJsonValue& value, const QString& position) {
  if (!value.isObject())
    refuseExchange(position, QStringLiteral("an object"));
  return value.toObject();
}

QJsonArray arrayAt(const QJsonValue& value, const QString& position) {
  if (!value.isArray())
    refuseExchange(position, QStringLiteral("a list of points"));
  return value.toArray();
}

// A point of the file form (version 1).
ParsedPoint longPoint(const QJsonValue& value, const QString& where) {
  const QJsonObject tp = objectAt(value, where);
  ParsedPoint parsed;
  const QJsonValue type = tp.value(QLatin1String("type"));
  // Types are compared exactly, so lower case is refused; no type, or null, means a turnpoint.
  if (type == QJsonValue(QStringLiteral("TAKEOFF")))
    parsed.role = Role::Takeoff;
  else if (type == QJsonValue(QStringLiteral("SSS")))
    parsed.role = Role::Sss;
  else if (type == QJsonValue(QStringLiteral("ESS")))
    parsed.role = Role::Ess;
  else if (!type.isUndefined() && !type.isNull())
    refuseExchange(keyAt(where, "type"),
                   QStringLiteral("\"TAKEOFF\", \"SSS\", \"ESS\" or no type"));
  const QJsonObject wp = objectAt(tp.value(QLatin1String("waypoint")), keyAt(where, "waypoint"));
  ExchangePoint& p = parsed.point;
  p.name = nameOf(wp.value(QLatin1String("name")), keyAt(where, "name"));
  p.description = optionalText(wp.value(QLatin1String("description")), keyAt(where, "description"));
  p.lat = numberIn(wp.value(QLatin1String("lat")), keyAt(where, "lat"), -90, 90);
  p.lon = numberIn(wp.value(QLatin1String("lon")), keyAt(where, "lon"), -180, 180);
  const QJsonValue alt = wp.value(QLatin1String("altSmoothed"));
  // altSmoothed is optional, but when present, even as null, it must be a number from kMinAltitude
  // to kMaxAltitude.
  if (!alt.isUndefined())
    p.altitude =
        int(std::lround(numberIn(alt, keyAt(where, "altSmoothed"), kMinAltitude, kMaxAltitude)));
  const QJsonValue radius = tp.value(QLatin1String("radius"));
  if (!radius.isUndefined()) {
    // A radius of 0 is accepted here; 1234.5 rounds to 1235.
    p.radius = int(std::lround(numberIn(radius, keyAt(where, "radius"), 0, kMaxRadius)));
    parsed.radiusGiven = true;
  }
  return parsed;
}

// A point of the compact form (version 2): "z" holds lon, lat (times 100000), altitude, radius.
ParsedPoint compactPoint(const QJsonValue& value, const QString& where) {
  const QJsonObject tp = objectAt(value, where);
  ParsedPoint parsed;
  const QJsonValue type = tp.value(QLatin1String("t"));
  if (!type.isUndefined() && !type.isNull()) {
    const int code = wholeNumber(type);
    // The compact form has no take-off code; 1 or any other value is refused.
    if (code == 2)
      parsed.role = Role::Sss;
    else if (code == 3)
      parsed.role = Role::Ess;
    else
      refuseExchange(keyAt(where, "t"), QStringLiteral("2 (SSS), 3 (ESS) or no type"));
  }
  const QJsonValue z = tp.value(QLatin1String("z"));
  const std::optional<QList<qint64>> values =
      z.isString() ? decodePolyline(z.toString()) : std::nullopt;
  if (!values || values->size() != 4)
    refuseExchange(
        keyAt(where, "z"),
        QStringLiteral("four numbers in the polyline code: longitude, latitude, altitude, "
                       "radius"));
  ExchangePoint& p = parsed.point;
  p.name = nameOf(tp.value(QLatin1String("n")), keyAt(where, "n"));
  p.description = optionalText(tp.value(QLatin1String("d")), keyAt(where, "d"));
  // Coordinates come in hundred-thousandths of a degree, longitude first: 1234567 gives 12.34567.
  p.lon = double(values->at(0)) / 100000.0;
  p.lat = double(values->at(1)) / 100000.0;
  if (!isValidLatLon(p.lat, p.lon))
    refuseExchange(keyAt(where, "z"),
                   QStringLiteral("a latitude within 90 and a longitude within 180 "
                                  "degrees"));
  const qint64 altitude = values->at(2);
  const qint64 radius = values->at(3);
  // Altitude and radius are whole metres already, so they are range-checked before narrowing to
  // int.
  if (altitude < kMinAltitude || altitude > kMaxAltitude)
    refuseExchange(keyAt(where, "z"), QStringLiteral("an altitude from -1000 to 9000 m"));
  if (radius < 0 || radius > kMaxRadius)
    refuseExchange(keyAt(where, "z"), QStringLiteral("a radius from 0 to 500000 m"));
  p.altitude = int(altitude);
  p.radius = int(radius);
  parsed.radiusGiven = true;
  return parsed;
}

ExchangeTask taskOf(const QJsonObject& root, int version) {
  const bool compact = version == 2;
  const QString listKey = compact ? QStringLiteral("t") : QStringLiteral("turnpoints");
  const QString listPosition = QLatin1Char('"') + listKey + QLatin1Char('"');
  const QJsonArray list = arrayAt(root.value(listKey), listPosition);
  const QString pointWord = compact ? QStringLiteral("point %1") : QStringLiteral("turnpoint %1");
  QList<ParsedPoint> points;
  // The index of the SSS point, -1 while none has been seen.
  qsizetype sss = -1;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString where = pointWord.arg(i + 1);
    ParsedPoint point = compact ? compactPoint(list.at(i), where) : longPoint(list.at(i), where);
    // Only the long form can give TAKEOFF, and only at index 0.
    if (point.role == Role::Takeoff && i > 0)
      refuseExchange(keyAt(where, "type"), QStringLiteral("TAKEOFF on the first point only"));
    if (point.role == Role::Sss) {
      if (sss >= 0)
        refuseExchange(where, QStringLiteral("one SSS point only"));
      sss = i;
    }
    points.append(std::move(point));
  }
  ExchangeTask task;
  // Version 2 has no take-off code: a point before the SSS point is the take-off.
  const bool hasTakeoff =
      !points.isEmpty() && (points.first().role == Role::Takeoff || (compact && sss > 0));
  if (hasTakeoff) {
    task.takeoff = points.first().point;
    if (!points.first().radiusGiven)
      task.takeoff->radius = kTakeoffRadius;
  }
  // The course begins at SSS when there is one, so points between take-off and SSS are dropped:
  // [TAKEOFF A, B, SSS C, D] gives take-off A and course C, D.
  const qsizetype first = sss >= 0 ? sss : (hasTakeoff ? 1 : 0);
  for (qsizetype i = first; i < points.size(); ++i) {
    ExchangePoint p = points.at(i).point;
    // Defaults by position: 500 for the first course point, 1000 for the last, 500 for the others.
    if (!points.at(i).radiusGiven) {
      p.radius = i == first               ? kStartRadius
                 : i == points.size() - 1 ? kFinishRadius
                                          : kTurnpointRadius;
    }
    task.course.append(p);
  }
  // A take-off plus one point, or an SSS point at the end of the list, leaves fewer than two
  // course points and is refused.
  if (task.course.size() < 2)
    refuseExchange(listPosition, QStringLiteral("a start and a goal: two points or more after the "
                                                "take-off"));
  return task;
}

// The task of a parsed JSON document; a QR text (`onlyVersion2`) holds version 2 only.
ExchangeTask taskOfDocument(const QJsonDocument& document, bool onlyVersion2) {
  // Checks run in the order object, taskType, version. The QR check comes first, so a version 1 QR
  // text is told that version 2 is needed.
  if (!document.isObject())
    refuseExchange(QStringLiteral("the whole text"), QStringLiteral("a JSON object"));
  const QJsonObject root = document.object();
  // taskType must be exactly the string CLASSIC; an absent key or any other value is refused.
  if (root.value(QLatin1String("taskType")) != QJsonValue(QStringLiteral("CLASSIC")))
    refuseExchange(QStringLiteral("\"taskType\""), QStringLiteral("\"CLASSIC\""));
  const int version = wholeNumber(root.value(QLatin1String("version")));
  if (onlyVersion2 && version != 2)
    refuseExchange(QStringLiteral("\"version\""),
                   QStringLiteral("2, the version of QR task texts"));
  if (version != 1 && version != 2)
    refuseExchange(QStringLiteral("\"version\""), QStringLiteral("1 or 2"));
  return taskOf(root, version);
}

ExchangeRead readJson(const QByteArray& json, const QString& source, bool onlyVersion2,
                      const QByteArray& prefix) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    // The offset counts from the start of prefix plus JSON, so for a QR text the position includes
    // the XCTSK: characters.
    return refusedExchangeRead(source, textPosition(prefix + json, prefix.size() + error.offset),
                               QStringLiteral("a JSON task (%1)").arg(error.errorString()));
  }
  try {
    return {taskOfDocument(document, onlyVersion2), {}};
  } catch (const ExchangeRefusal& refused) {
    return refusedExchangeRead(source, refused.position, refused.expected);
  }
}

}  // namespace

bool isXctskText(const QString& text) {
  // Only the start of the trimmed text is checked; the JSON is not parsed.
  return text.trimmed().startsWith(QLatin1String(kXctskPrefix));
}

ExchangeRead readXctskJson(const QByteArray& json, const QString& source) {
  // Files may hold version 1 or 2 and have no prefix.
  return readJson(json, source, false, {});
}

ExchangeRead readXctskText(const QString& text, const QString& source) {
  // Surrounding whitespace is dropped before the prefix test, and the rest after the prefix is
  // read as UTF-8 JSON.
  const QString trimmed = text.trimmed();
  if (!trimmed.startsWith(QLatin1String(kXctskPrefix))) {
    return refusedExchangeRead(source, QStringLiteral("line 1, column 1"),
                               QStringLiteral("a QR task text beginning with \"XCTSK:\""));
  }
  const QByteArray prefix(kXctskPrefix);
  return readJson(trimmed.mid(prefix.size()).toUtf8(), source, true, prefix);
}

}  // namespace vantari
