#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "exchange/exchangereader.h"

namespace vantari {

// The task lines of a CUP file (all its lines, as read) as the task selection dialog shows
// them, without the Options and ObsZone lines that follow a task line; empty when the file has
// no task line after its marker.
QStringList cupTaskChoices(const QStringList& fileLines);

// A turnpoint line as a point: its name (field 1, quotes removed), its position in degrees and
// its elevation (field 6, metres or feet) in metres, none when it is missing or outside
// kMinAltitude..kMaxAltitude; nothing when the line holds no valid latitude and longitude. The
// minutes are read with as many decimals as they have.
std::optional<ExchangePoint> cupTurnpoint(const QString& cupLine);

// The task of the line listed at `row` by cupTaskChoices: each of its names is looked up among
// the file's own turnpoints as "Use" looks them up (the last line with that name, quotes
// included). The first point is the take-off, the last one the task's own landing; the points
// between are the course. The zones get the sizes of the ObsZone lines that follow the task line
// (R1, 0 for the start), else the defaults. Refused when a name is not in the file, a turnpoint
// has no valid position, the line has fewer than four points, or an R1 is no radius from 1 to
// 500000 m.
ExchangeRead readCupTask(const QStringList& fileLines, int row, const QString& source);

}  // namespace vantari
