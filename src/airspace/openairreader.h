#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "airspace/airspace.h"

namespace vantari {

// What the reader made of a file: its airspaces and the records it left out, or one line
// saying why it refused the whole file.
struct AirspaceRead {
  QList<Airspace> airspaces;
  QList<SkippedAirspace> skipped;
  QString error;  // empty unless refused
};

// The largest airspace file read: a national file is a few megabytes.
inline constexpr qint64 kMaxAirspaceFileBytes = 50 * 1024 * 1024;
// More points than this after the arcs are cut refuse the file: no real file comes near it.
inline constexpr qint64 kMaxAirspacePoints = 5'000'000;

// The airspaces of an OpenAir text (CR LF or LF; UTF-8 with or without a byte-order mark,
// UTF-16 with one, else Windows-1252). A broken record (no class, fewer than 3 points, no floor
// or ceiling, an arc or circle without centre, a point or height not understood) is skipped,
// never the whole file. A file without any airspace is refused. `source` names the file in the
// refusal.
AirspaceRead readOpenAir(const QByteArray& bytes, const QString& source);

// readOpenAir of a file; refused when it cannot be read or is larger than 50 MB.
AirspaceRead readOpenAirFile(const QString& path);

// The one message after loading: the file and the line of every skipped record with its reason,
// as in `Airspace file "de.txt": 2 broken records skipped: line 12 (no floor), line 40 (fewer
// than 3 points).` Empty when nothing was skipped.
QString skippedAirspaceMessage(const QString& source, const QList<SkippedAirspace>& skipped);

// True when the start of a file reads as OpenAir: an `AC` record followed by airspace records
// (`AN`, `AL`, `AH`, `DP`, `DC` ...) before anything that is not a comment. Used to recognise a
// dropped `.txt` file by its content.
bool looksLikeOpenAir(const QByteArray& head);

}  // namespace vantari
