#pragma once

// The map page script: Leaflet in place of the viewer's page functions, and the program's own
// page functions. It goes through the viewer's format step, so every "%" of its own is doubled.

#include <QString>

#include "map/mapaddresses.h"

namespace vantari {

// A double-quoted script string literal of text, with "%" doubled for the format step.
QString JsStringLiteral(const QString& text);

// The page script, lines joined by CR LF, the last line ended as well.
QString BuildPageScript(const MapAddresses& addresses);

}  // namespace vantari
