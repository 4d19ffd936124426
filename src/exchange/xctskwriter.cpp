/*
 * Builds the two XCTrack task forms as JSON text put together piece by piece: xctskFile gives the
 * version 1 file and xctskQrText the version 2 QR text. Both write the optional take-off first
 * (the QR text only when asked), then the course, typing the first course point as start and the
 * last as end of speed section. A start section is added only when there are start gates. The
 * helpers in the anonymous namespace turn one point, one key or the gate list into a JSON
 * fragment, which the two writers join.
 */
#include "exchange/xctskwriter.h"

#include "exchange/exchangetext.h"
#include "exchange/polyline.h"

namespace vantari {

namespace {

// Gives the member name with its colon, so key("radius") is "radius": and the caller appends the
// value directly after it.
QString key(const char* name) {
  return QStringLiteral("\"") + QLatin1String(name) + QStringLiteral("\":");
}

// Each gate is quoted on its own; an empty list would give [], but both callers reach here only
// with at least one gate.
QString gatesArray(const QStringList& gates) {
  QStringList quoted;
  for (const QString& g : gates)
    quoted.append(jsonQuoted(g));
  return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

// {"type":..,"radius":..,"waypoint":{...}}; the type is left out for a turnpoint.
QString filePoint(const ExchangePoint& p, const char* type) {
  // This opening brace is closed together with the waypoint object by the double brace at the end.
  QString s = QStringLiteral("{");
  if (type)
    s += key("type") + jsonQuoted(QLatin1String(type)) + QLatin1Char(',');
  s += key("radius") + QString::number(p.radius) + QLatin1Char(',');
  s += key("waypoint") + QLatin1Char('{') + key("name") + jsonQuoted(p.name);
  if (!p.description.isEmpty())
    s += QLatin1Char(',') + key("description") + jsonQuoted(p.description);
  s += QLatin1Char(',') + key("lat") + degreesText(p.lat);
  s += QLatin1Char(',') + key("lon") + degreesText(p.lon);
  // An unknown height, or one other instruments refuse, is left out rather than written as 0.
  if (const std::optional<int> altitude = writableAltitude(p))
    s += QLatin1Char(',') + key("altSmoothed") + QString::number(*altitude);
  return s + QStringLiteral("}}");
}

// {"z":..,"n":..,"d":..,"t":..}; `type` 0 for none.
QString qrPoint(const ExchangePoint& p, int type) {
  // The code holds four numbers: an unknown height goes out as 0.
  const QString z = encodePolyline({roundHalfUp(p.lon * 100000.0), roundHalfUp(p.lat * 100000.0),
                                    writableAltitude(p).value_or(0), p.radius});
  // The z code holds longitude and latitude in units of 1e-5 degree: a latitude of 45.123456
  // becomes 4512345.6 before roundHalfUp.
  QString s = QLatin1Char('{') + key("z") + jsonQuoted(z) + QLatin1Char(',') + key("n") +
              jsonQuoted(p.name);
  if (!p.description.isEmpty())
    s += QLatin1Char(',') + key("d") + jsonQuoted(p.description);
  if (type)
    s += QLatin1Char(',') + key("t") + QString::number(type);
  return s + QLatin1Char('}');
}

}  // namespace

QByteArray xctskFile(const ExchangeTask& task, const ExchangeTimes& times) {
  QStringList points;
  if (task.takeoff)
    points.append(filePoint(*task.takeoff, "TAKEOFF"));
  for (qsizetype i = 0; i < task.course.size(); ++i) {
    // The first course point takes precedence over the last, so a one-point course is written as
    // SSS only; with four points the types are SSS, none, none, ESS.
    const char* type = i == 0 ? "SSS" : i == task.course.size() - 1 ? "ESS" : nullptr;
    points.append(filePoint(task.course.at(i), type));
  }
  QString s = QStringLiteral(
      "{\"taskType\":\"CLASSIC\",\"version\":1,\"earthModel\":\"WGS84\",\"turnpoints\":[\n");
  s += points.join(QStringLiteral(",\n"));
  s += QStringLiteral("\n]");
  // With no gates the file has no sss member at all.
  if (!times.startGates.isEmpty()) {
    s += QLatin1Char(',') + key("sss") + QLatin1Char('{') + key("type") +
         jsonQuoted(times.race ? QStringLiteral("RACE") : QStringLiteral("ELAPSED-TIME")) +
         QLatin1Char(',') + key("direction") + QStringLiteral("\"EXIT\",") + key("timeGates") +
         gatesArray(times.startGates) + QLatin1Char('}');
  }
  // The goal member is written every time, with or without a deadline.
  s += QLatin1Char(',') + key("goal") + QLatin1Char('{') + key("type") +
       QStringLiteral("\"CYLINDER\"");
  if (!times.deadline.isEmpty())
    s += QLatin1Char(',') + key("deadline") + jsonQuoted(times.deadline);
  s += QStringLiteral("}}\n");
  return s.toUtf8();
}

QString xctskQrText(const ExchangeTask& task, const ExchangeTimes& times, bool withTakeoff) {
  QStringList points;
  if (withTakeoff && task.takeoff)
    points.append(qrPoint(*task.takeoff, 0));
  for (qsizetype i = 0; i < task.course.size(); ++i) {
    // QR type codes are 2 for the first course point, 3 for the last and 0 for the rest, which
    // qrPoint leaves out; a one-point course again gets only 2.
    const int type = i == 0 ? 2 : i == task.course.size() - 1 ? 3 : 0;
    points.append(qrPoint(task.course.at(i), type));
  }
  QString s = QStringLiteral("XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":[");
  s += points.join(QLatin1Char(',')) + QLatin1Char(']');
  if (!times.startGates.isEmpty()) {
    // Direction 2 (exit) is obsolete but still written; type 1 race, 2 elapsed time.
    s += QLatin1Char(',') + key("s") + QLatin1Char('{') + key("g") + gatesArray(times.startGates) +
         QLatin1Char(',') + key("d") + QStringLiteral("2,") + key("t") +
         QString::number(times.race ? 1 : 2) + QLatin1Char('}');
  }
  // Unlike the file form, the QR text has a goal member only when there is a deadline.
  if (!times.deadline.isEmpty())
    s += QLatin1Char(',') + key("g") + QLatin1Char('{') + key("d") + jsonQuoted(times.deadline) +
         QLatin1Char(',') + key("t") + QStringLiteral("2}");
  return s + QLatin1Char('}');
}

}  // namespace vantari
