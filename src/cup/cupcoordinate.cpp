/*
 * Checks the text of CUP latitudes and longitudes and finds turnpoints whose coordinates fail that
 * check. Both angle checks share isCupAngle, which differ only in the number of degree digits, the
 * degree limit and the two letters. holdsTurnpoints scans the turnpoint lines for any line with a
 * valid pair. The task checks first map each entry's code to its last turnpoint line through
 * lastLinesWithCodes, then test columns 4 and 5 of that line.
 */
#include "cup/cupcoordinate.h"

#include "cup/cupfields.h"
#include "cup/cupfile.h"

namespace vantari {

namespace {

bool isDigits(QStringView text) {
  if (text.isEmpty())
    return false;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  }
  return true;
}

// DDMM.mmm (or DDDMM.mmm with `degreeDigits` 3) followed by one of the two letters; the
// degrees at most `maxDegrees`, where only 00.000 minutes may follow.
bool isCupAngle(const QString& field, int degreeDigits, int maxDegrees, QChar positive,
                QChar negative) {
  const QStringView text(field);
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  // The dot must follow the degrees and minutes directly, with room for at least one decimal and
  // the letter: for 5107.830N the dot is at 4 and the text is 9 long, at least the 7 needed. An
  // empty or dotless text gives -1 and fails here, before back() is read.
  if (dot != degreeDigits + 2 || text.size() < dot + 3)
    return false;
  const QChar letter = text.back();
  if (letter != positive && letter != negative)
    return false;
  const QStringView degrees = text.left(degreeDigits);
  const QStringView minutes = text.mid(degreeDigits, 2);
  const QStringView decimals = text.mid(dot + 1, text.size() - dot - 2);
  if (!isDigits(degrees) || !isDigits(minutes) || !isDigits(decimals) || decimals.size() > 3)
    return false;
  const int deg = degrees.toInt();
  const int min = minutes.toInt();
  if (min >= 60 || deg > maxDegrees)
    return false;
  // The limit itself passes only as an exact value: 9000.000N passes, while 9000.001N and
  // 9001.000N fail.
  return deg < maxDegrees || (min == 0 && decimals.toInt() == 0);
}

}  // namespace

bool isCupLatitude(const QString& field) {
  return isCupAngle(field, 2, 90, QLatin1Char('N'), QLatin1Char('S'));
}

bool isCupLongitude(const QString& field) {
  return isCupAngle(field, 3, 180, QLatin1Char('E'), QLatin1Char('W'));
}

QString presentCupField(const QString& line, CupField field) {
  // A line with fewer fields than the column number gives a null text, which fails both checks,
  // instead of csvField's fallback to the last field.
  if (csvFields(line).size() < int(field))
    return {};
  return cupField(line, field);
}

bool holdsTurnpoints(const QStringList& cupLines) {
  // Index 0 is the header and is never tested.
  for (qsizetype i = 1; i < cupLines.size(); ++i) {
    const QString& line = cupLines.at(i);
    if (isCupLatitude(presentCupField(line, CupField::Latitude)) &&
        isCupLongitude(presentCupField(line, CupField::Longitude)))
      return true;
  }
  return false;
}

QList<InvalidTaskCoordinate> invalidTaskCoordinates(const QStringList& entries,
                                                    const QStringList& cupLines) {
  QStringList codes;
  codes.reserve(entries.size());
  for (const QString& entry : entries)
    codes.append(entryCode(entry));
  // Holds one index per entry, in entry order, and -1 for an entry whose code matches no line.
  const std::vector<qsizetype> lines = lastLinesWithCodes(cupLines, codes);
  QList<InvalidTaskCoordinate> out;
  const auto add = [&out](const InvalidTaskCoordinate& invalid) {
    // A point that stands in the task more than once under the same entry is named once.
    for (const InvalidTaskCoordinate& known : out) {
      if (known.entry == invalid.entry && known.field == invalid.field)
        return;
    }
    out << invalid;
  };
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const qsizetype index = lines[size_t(i)];
    if (index < 1 || codes.at(i) == QLatin1String("NO POINT"))
      continue;
    const QString& line = cupLines.at(index);
    const QString latitude = presentCupField(line, CupField::Latitude);
    if (!isCupLatitude(latitude))
      add({entries.at(i), QStringLiteral("latitude"), latitude});
    const QString longitude = presentCupField(line, CupField::Longitude);
    if (!isCupLongitude(longitude))
      add({entries.at(i), QStringLiteral("longitude"), longitude});
  }
  return out;
}

std::optional<InvalidTaskCoordinate> firstInvalidTaskCoordinate(const QStringList& entries,
                                                                const QStringList& cupLines) {
  const QList<InvalidTaskCoordinate> all = invalidTaskCoordinates(entries, cupLines);
  if (all.isEmpty())
    return std::nullopt;
  return all.first();
}

}  // namespace vantari
