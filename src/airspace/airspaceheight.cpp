/*
 * Reads an OpenAir floor or ceiling into a reference and a height in metres, keeping the trimmed
 * text for display. floorCountsBelow then uses the reference and metres to decide whether an
 * airspace matters for a flight's highest altitude.
 */
#include "airspace/airspaceheight.h"

#include <QRegularExpression>
#include <cmath>

namespace vantari {

namespace {

constexpr double kFootMetres = 0.3048;

}  // namespace

std::optional<AirspaceHeight> parseAirspaceHeight(const QString& text) {
  AirspaceHeight height;
  height.text = text.trimmed();
  // Matching works on an upper-case copy, so "fl 95" or "Gnd" are read, while `text` keeps the
  // file's spelling.
  const QString t = height.text.toUpper();
  // A bare word is a ground floor with metres left at 0.
  if (t == QLatin1String("GND") || t == QLatin1String("SFC") || t == QLatin1String("AGL")) {
    height.reference = AirspaceHeight::Reference::Ground;
    return height;
  }
  if (t == QLatin1String("UNL") || t == QLatin1String("UNLIM") || t == QLatin1String("UNLTD") ||
      t == QLatin1String("UNLIMITED")) {
    height.reference = AirspaceHeight::Reference::Unlimited;
    return height;
  }
  static const QRegularExpression flightLevel(QStringLiteral("^FL\\s*(\\d{1,3})$"));
  if (const auto m = flightLevel.match(t); m.hasMatch()) {
    height.reference = AirspaceHeight::Reference::FlightLevel;
    // FL 95 gives 95 × 100 × 0.3048 = 2895.6 m.
    height.metres = m.captured(1).toInt() * 100 * kFootMetres;
    return height;
  }
  // Up to six digits with an optional fraction, then an optional unit and reference; "1500ft AMSL"
  // gives 457.2 m and "2500M" gives 2500 m.
  static const QRegularExpression number(QStringLiteral(
      "^(\\d{1,6}(?:\\.\\d+)?)\\s*(FT|F|M)?\\s*(MSL|AMSL|ASL|AGL|GND|SFC|AAL|STD)?$"));
  const auto m = number.match(t);
  if (!m.hasMatch())
    return std::nullopt;
  const double value = m.captured(1).toDouble();
  if (!std::isfinite(value))
    return std::nullopt;
  height.metres = m.captured(2) == QLatin1String("M") ? value : value * kFootMetres;
  const QString ref = m.captured(3);
  // MSL, AMSL, ASL or no reference leave the default MeanSeaLevel.
  if (ref == QLatin1String("AGL") || ref == QLatin1String("GND") || ref == QLatin1String("SFC") ||
      ref == QLatin1String("AAL"))
    height.reference = AirspaceHeight::Reference::Ground;
  else if (ref == QLatin1String("STD"))
    height.reference = AirspaceHeight::Reference::FlightLevel;
  return height;
}

// A ground floor always counts and an unlimited one never does. A mean-sea-level or flight-level
// floor counts when its metres are at most the limit, so a 3000 m floor counts for a 3000 m limit.
bool floorCountsBelow(const AirspaceHeight& floor, double highestMetres) {
  switch (floor.reference) {
    case AirspaceHeight::Reference::Ground:
      return true;
    case AirspaceHeight::Reference::Unlimited:
      return false;
    case AirspaceHeight::Reference::MeanSeaLevel:
    case AirspaceHeight::Reference::FlightLevel:
      break;
  }
  return floor.metres <= highestMetres;
}

}  // namespace vantari
