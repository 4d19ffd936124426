/*
 * Composes, encodes, writes, finds and reads FLARMCFG.TXT, and marks placeholder lines for the
 * check window. composeFlarmConfig writes six declaration lines and the task line, then one line
 * per entry. An entry is either the fixed no-point line or an ADDWP line built from the last CUP
 * line with its code, through flarmWaypointLine and flarmWaypointName. A single unmatched code
 * makes it return an empty line list that names that code. Writing and encoding share the ANSI
 * text encoding. readFlarmConfig first finds the file's actual name through findFlarmConfig.
 */
#include "flarm/flarmconfig.h"

#include <QDir>

#include "core/codepage.h"
#include "core/textfile.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "flarm/accchar.h"
#include "flarm/cardcheck.h"

namespace vantari {

namespace {

constexpr qsizetype kWaypointNameLength = 10;

}  // namespace

QString flarmWaypointName(const QString& code) {
  const QString name = stripQuote(accChar(code));
  // A character outside the 16-bit range (an emoji) is one character on the card: never cut
  // between its two halves.
  qsizetype end = 0;
  // Counts at most 10 characters, a surrogate pair counting as one: nine letters followed by an
  // emoji give end = 11, so the emoji is kept whole. A high surrogate without a following low one
  // counts as a single unit.
  for (qsizetype kept = 0; kept < kWaypointNameLength && end < name.size(); ++kept) {
    const bool pair = name.at(end).isHighSurrogate() && end + 1 < name.size() &&
                      name.at(end + 1).isLowSurrogate();
    end += pair ? 2 : 1;
  }
  return name.left(end);
}

QString flarmWaypointLine(const QString& cupLine) {
  return QStringLiteral("$PFLAC,S,ADDWP,") + stripDot(cupField(cupLine, CupField::Latitude)) +
         QLatin1Char(',') + stripDot(cupField(cupLine, CupField::Longitude)) + QLatin1Char(',') +
         flarmWaypointName(cupField(cupLine, CupField::Code));
}

FlarmConfig composeFlarmConfig(const FlarmDeclaration& declaration, const QStringList& entries,
                               const QStringList& cupLines) {
  FlarmConfig config;
  QStringList& lines = config.lines;
  // Seven fixed lines plus one waypoint line per entry.
  lines.reserve(7 + entries.size());
  lines << QStringLiteral("$PFLAC,S,PILOT,") + declaration.pilot
        << QStringLiteral("$PFLAC,S,COPIL,") + declaration.copilot
        << QStringLiteral("$PFLAC,S,GLIDERID,") + declaration.gliderId
        << QStringLiteral("$PFLAC,S,GLIDERTYPE,") + declaration.gliderType
        << QStringLiteral("$PFLAC,S,COMPID,") + declaration.compId
        << QStringLiteral("$PFLAC,S,COMPCLASS,") + declaration.compClass
        << QString::fromUtf16(kNewTaskLine);
  for (const QString& entry : entries) {
    const QString code = entryCode(entry);
    // The no-point entry is never looked up in cupLines, so it needs no matching turnpoint.
    if (code == QStringView(kNoPointCode)) {
      lines << QString::fromUtf16(kNoPointLine);
      continue;
    }
    const qsizetype index = lastLineWithCode(cupLines, code);
    // The config returned here has no lines and names the code in missingCode, so complete()
    // reports the failure to the caller.
    if (index < 0) {
      // Writing an earlier point's line in its place would declare a wrong task.
      return FlarmConfig{{}, code};
    }
    lines << flarmWaypointLine(cupLines.at(index));
  }
  return config;
}

QByteArray encodeFlarmConfig(const QStringList& lines) {
  return encodeTextFile(lines, TextEncoding::Ansi);
}

bool writeFlarmConfig(const QString& rootDir, const QStringList& lines, QString* error) {
  if (rootDir.isEmpty()) {
    if (error)
      *error = QStringLiteral("no root folder");
    return false;
  }
  // Through a temporary file on the card renamed over the old one: a failed write leaves the
  // card as it was.
  return writeTextFile(QDir(rootDir).filePath(QString::fromUtf16(kFlarmConfigName)), lines,
                       TextEncoding::Ansi, error);
}

QString findFlarmConfig(const QStringList& fileNames) {
  const QString wanted = QString::fromUtf16(kFlarmConfigName);
  QString found;
  for (const QString& name : fileNames) {
    // An exact match returns at once. Otherwise the first case-insensitive match is kept: for
    // ["flarmcfg.txt", "FLARMCFG.TXT"] the second name is returned.
    if (name == wanted)
      return name;
    if (found.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0)
      found = name;
  }
  return found;
}

std::optional<QStringList> readFlarmConfig(const QString& rootDir, const QStringList& fileNames) {
  const QString name = findFlarmConfig(fileNames);
  // A missing root, a missing file or a failed read all give nothing, so callers cannot tell these
  // cases apart.
  if (rootDir.isEmpty() || name.isEmpty())
    return std::nullopt;
  std::optional<TextFile> file = readTextFile(QDir(rootDir).filePath(name));
  if (!file)
    return std::nullopt;
  return std::move(file->lines);
}

namespace {

struct Placeholder {
  const char16_t* line;
  const char16_t* reason;
};

// The lines written for an untouched pilot name, callsign and competition ID, and for an empty
// glider type.
constexpr Placeholder kPlaceholders[] = {
    {u"$PFLAC,S,PILOT, No Pilot Name", u"Pilot Name: not filled in"},
    {u"$PFLAC,S,GLIDERID, No Callsign", u"Callsign: not filled in"},
    {u"$PFLAC,S,GLIDERTYPE,", u"Glider Type: empty"},
    {u"$PFLAC,S,COMPID, No Competition ID", u"Competition ID: not filled in"},
};

}  // namespace

QString flarmPlaceholderReason(const QString& line) {
  for (const Placeholder& p : kPlaceholders) {
    // The whole line must match, so a placeholder with an extra trailing blank, or a glider type
    // line holding any text, is not marked.
    if (line == QStringView(p.line))
      return QString::fromUtf16(p.reason);
  }
  return {};
}

QString flarmCheckPrefix(const QString& line) {
  if (!flarmPlaceholderReason(line).isEmpty())
    return QStringLiteral("CHECK IT! ");
  // Ten blanks, the same width as "CHECK IT! ", so marked and unmarked lines stay aligned.
  return QString(10, QLatin1Char(' '));
}

QStringList flarmCheckLines(const QStringList& fileLines) {
  QStringList shown;
  shown.reserve(fileLines.size());
  // The shown text comes entirely from checkFlarmLines, one entry per line it returns.
  for (const FlarmCheckLine& line : checkFlarmLines(fileLines))
    shown << line.shown;
  return shown;
}

}  // namespace vantari
