#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "airspace/geopoint.h"

namespace vantari {

// The coordinate pairs of an OpenAir geometry argument, latitude then longitude, each
// `DD:MM:SS[.s]` or `DD:MM.mmm` followed by N, S, E or W, pairs apart by blanks or a comma:
// `52:30:00 N 013:20:00 E`, `52:30.5N 13:20.25E, 52:31N 13:21E`. Nothing when the text holds
// anything else or a value is out of range (minutes or seconds 60 or more, latitude over 90,
// longitude over 180).
std::optional<QList<GeoPoint>> parseOpenAirPoints(const QString& text);

}  // namespace vantari
