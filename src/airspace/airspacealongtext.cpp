/*
 * Turns an AirspaceAlongTask into the sheet's section lines: a heading per leg that enters
 * airspace, then one line per airspace with its km stretches, then the route points lying inside
 * airspace. If nothing was found, it gives the single Nothing line. The indices in `along` are
 * used unchecked against `route` and `airspaces`, so all three must come from the same task and
 * index.
 */
#include "airspace/airspacealongtext.h"

#include "airspace/airspacekind.h"

namespace vantari {

namespace {

// One decimal, e.g. 22.34 becomes "22.3" and 29.75 rounds to one digit.
QString km(double value) {
  return QString::number(value, 'f', 1);
}

}  // namespace

QString airspaceDescription(const Airspace& airspace) {
  QString name = airspace.name.trimmed();
  // A blank or whitespace-only name still names the airspace by its AC line.
  if (name.isEmpty())
    name = QStringLiteral("(no name, line %1)").arg(airspace.line);
  return QStringLiteral("%1, %2, %3 to %4")
      .arg(name, airspaceClassText(airspace), airspace.floor.text, airspace.ceiling.text);
}

QList<AirspaceSheetLine> airspaceSheetLines(const AirspaceAlongTask& along,
                                            const QList<RoutePoint>& route,
                                            const QList<Airspace>& airspaces) {
  using Kind = AirspaceSheetLine::Kind;
  QList<AirspaceSheetLine> lines;
  for (const LegAlong& leg : along.legs) {
    // A leg that enters nothing gets no heading at all.
    if (leg.airspaces.isEmpty())
      continue;
    lines.append({Kind::Leg, route[leg.from].label + QStringLiteral(" - ") + route[leg.to].label});
    for (const LegAirspace& a : leg.airspaces) {
      QStringList stretches;
      for (const KmStretch& s : a.stretches)
        stretches.append(QStringLiteral("from km %1 to km %2").arg(km(s.fromKm), km(s.toKm)));
      lines.append({Kind::Airspace, airspaceDescription(airspaces[a.airspace]) +
                                        QStringLiteral(": ") +
                                        stretches.join(QStringLiteral("; "))});
    }
  }
  for (const PointInside& p : along.pointsInside) {
    QStringList names;
    for (int i : p.airspaces)
      names.append(airspaceDescription(airspaces[i]));
    lines.append({Kind::PointInside, route[p.point].label + QStringLiteral(" lies inside ") +
                                         names.join(QStringLiteral("; "))});
  }
  // Only when no leg and no point produced a line.
  if (lines.isEmpty())
    lines.append({Kind::Nothing, QString::fromLatin1(kNoAirspaceText)});
  return lines;
}

}  // namespace vantari
