#pragma once

#include <QString>
#include <optional>

namespace vantari {

// A floor or ceiling of an airspace.
struct AirspaceHeight {
  enum class Reference { MeanSeaLevel, Ground, FlightLevel, Unlimited };
  Reference reference = Reference::MeanSeaLevel;
  // Metres above the reference; for a flight level its pressure altitude on the standard
  // atmosphere (FL n = n × 100 ft).
  double metres = 0.0;
  QString text;  // as the file writes it
};

// An OpenAir height: a number with `ft` (the default) or `m`, then `MSL`/`AMSL`/`ASL`,
// `AGL`/`GND`/`SFC`/`AAL` or `STD`; `FL` n; `GND`, `SFC`, `UNL` alone. Nothing when the text is
// none of these.
std::optional<AirspaceHeight> parseAirspaceHeight(const QString& text);

// Whether an airspace with this floor counts for a flight no higher than `highestMetres` above
// mean sea level: a floor above ground counts from the ground, so it always does.
bool floorCountsBelow(const AirspaceHeight& floor, double highestMetres);

}  // namespace vantari
