#pragma once

// The map's error log "Vantari_map.log" in the temporary folder.

#include <QString>

namespace vantari {

QString MapLogPath();
// Appends "yyyy-mm-dd hh:nn:ss  context: class: message" and CR LF; a failed write is ignored.
void LogMapError(const QString& context, const QString& errorClass, const QString& message);

}  // namespace vantari
