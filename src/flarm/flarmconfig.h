#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vantari {

// The pilot and glider declaration, each value exactly as its field holds it.
struct FlarmDeclaration {
  QString pilot;       // ComboBox1
  QString copilot;     // ComboBox7
  QString gliderId;    // ComboBox4, callsign
  QString gliderType;  // ComboBox2
  QString compId;      // ComboBox5, competition ID
  QString compClass;   // ComboBox3, glider class
};

// Name of the file on the card, and the task-name line.
inline constexpr char16_t kFlarmConfigName[] = u"FLARMCFG.TXT";
inline constexpr char16_t kNewTaskLine[] = u"$PFLAC,S,NEWTASK,VANTARI";
// Waypoint line of a task point that is not among the turnpoints.
inline constexpr char16_t kNoPointLine[] = u"$PFLAC,S,ADDWP,0000000N,00000000E, NO POINT !";
// Entry code of such a task point.
inline constexpr char16_t kNoPointCode[] = u"NO POINT";

// The lines of FLARMCFG.TXT, or the first entry code that matches no turnpoint line.
struct FlarmConfig {
  QStringList lines;
  QString missingCode;  // null when every code was found
  bool complete() const { return missingCode.isNull(); }
};

// The waypoint name written for a turnpoint code: accents replaced, quotes removed, first 10
// characters (an emoji, one character on the card, counts as one and is never cut in two).
QString flarmWaypointName(const QString& code);

// The ADDWP line of a turnpoint line of the CUP file: latitude and longitude with their dots
// removed, the code as waypoint name.
QString flarmWaypointLine(const QString& cupLine);

// Composes FLARMCFG.TXT: six declaration lines, the task-name line and one waypoint line per
// entry of the pilot's selection. An entry's code is looked up in `cupLines` (the last line with
// that code wins); "NO POINT" gives the fixed line. When a code matches no line, nothing is
// composed and `missingCode` names it.
FlarmConfig composeFlarmConfig(const FlarmDeclaration& declaration, const QStringList& entries,
                               const QStringList& cupLines);

// Bytes of the file: Windows-1252, CR LF after every line, no byte-order mark.
QByteArray encodeFlarmConfig(const QStringList& lines);

// Writes the lines as FLARMCFG.TXT into `rootDir` through a temporary file in the same folder
// renamed over the old file, so a failed write leaves the card as it was. False (with `error`
// filled) on failure.
bool writeFlarmConfig(const QString& rootDir, const QStringList& lines, QString* error = nullptr);

// The name of FLARMCFG.TXT among the names of the files in a card's root folder (as the
// platform lists them), matched without regard to case (cards are FAT; the exact name wins when
// several match, else the first in the list). Empty when there is none.
QString findFlarmConfig(const QStringList& fileNames);

// Reads the FLARMCFG.TXT of `rootDir`, whose files are `fileNames` (code page text unless it
// begins with a byte-order mark); nothing when it is missing or unreadable.
std::optional<QStringList> readFlarmConfig(const QString& rootDir, const QStringList& fileNames);

// Why the check window marks a declaration line that still holds a placeholder or an empty
// glider type ("Pilot Name: not filled in"); empty for any other line.
QString flarmPlaceholderReason(const QString& line);

// The 10-character prefix the check window puts in front of a line: "CHECK IT! " for a
// declaration line that still holds a placeholder or an empty glider type, else ten blanks.
QString flarmCheckPrefix(const QString& line);

// The lines as the check window shows them: prefixed, and passed through the code page (the
// marks of checkFlarmLines).
QStringList flarmCheckLines(const QStringList& fileLines);

}  // namespace vantari
