/*
 * Builds the SheetContent of a task from the selection, the CUP file's lines and the pilot fields.
 * Names and legs come from the course, and the point rows come from the selection's entry lines in
 * the CUP text. The QR text and the height notes come from the task's exchange form. The airspace
 * lines are left empty here for the window to fill.
 */
#include "sheet/sheetcontent.h"

#include "cup/cupfields.h"
#include "exchange/xctskwriter.h"

namespace vantari {

namespace {

// The texts the main window's fields show until the pilot types something.
bool isPlaceholder(const QString& text) {
  // The placeholders are compared untrimmed, with their leading space.
  return text == QLatin1String(" No Pilot Name") || text == QLatin1String(" No Callsign") ||
         text == QLatin1String(" No Competition ID");
}

// Gives the role by position among all entries: the first is take-off, the second start, the last
// but one finish and the last landing, and the rest are turnpoints numbered from 1. Example with
// count 6: indices 2 and 3 give TP 1 and TP 2. The checks run in this order, so with few entries
// the earlier roles win: with count 3, index 1 is Start, not Finish.
QString roleOf(qsizetype i, qsizetype count) {
  if (i == 0)
    return QStringLiteral("Take-off");
  if (i == 1)
    return QStringLiteral("Start");
  if (i == count - 2)
    return QStringLiteral("Finish");
  if (i == count - 1)
    return QStringLiteral("Landing");
  return QStringLiteral("TP %1").arg(i - 1);
}

}  // namespace

QStringList sheetPilotLines(const SheetPilot& pilot) {
  const std::pair<const char*, QString> fields[] = {
      {"Pilot", pilot.pilot},
      {"Co-pilot", pilot.coPilot},
      {"Glider type", pilot.gliderType},
      {"Callsign", pilot.callsign},
      {"Competition ID", pilot.competitionId},
  };
  QStringList lines;
  for (const auto& [label, value] : fields) {
    // Blank fields and the window's placeholder texts are dropped; the values that are kept are
    // trimmed.
    if (value.trimmed().isEmpty() || isPlaceholder(value))
      continue;
    lines << QLatin1String(label) + QStringLiteral(": ") + value.trimmed();
  }
  return lines;
}

SheetContent sheetContent(const SelectionTask& task, const QStringList& cupLines,
                          const SheetPilot& pilot) {
  SheetContent c;
  const ExchangeTask exchange = task.exchangeTask();
  QStringList names;
  QList<TaskCoord> coords;
  for (const SelectionPoint& p : task.course) {
    names << p.point.name;
    coords << p.coord;
  }
  c.taskName = names.join(QStringLiteral(" - "));
  c.pilotLines = sheetPilotLines(pilot);

  const QList<TaskLeg> legs = courseLegs(coords);
  // The unrounded leg lengths are summed and rounded once at the end, so the total can differ from
  // the sum of the shown one-decimal values.
  double total = 0.0;
  QList<double> kms;
  for (qsizetype i = 0; i < legs.size(); ++i) {
    total += legs.at(i).km;
    kms << legs.at(i).km;
    // Leg i runs from name i to name i + 1; the course is padded with zeros to three digits.
    c.legs.append({names.at(i), names.at(i + 1), formatFixed(legs.at(i).km, 1),
                   QStringLiteral("%1").arg(legs.at(i).course, 3, 10, QLatin1Char('0'))});
  }
  c.totalKm = formatFixed(total, 1);
  // The FAI verdict is asked for only on a closed triangle, and a line is written only when
  // faiTriangle gives a verdict; otherwise faiLine stays empty.
  if (isClosedTriangle(exchange.course)) {
    if (const auto verdict = faiTriangle(kms))
      c.faiLine = faiLine(*verdict);
  }

  const qsizetype count = task.entryLines.size();
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype line = task.entryLines.at(i);
    // Index 0 and indices past the CUP text are skipped, so there can be fewer rows than entries
    // while the roles still count every entry.
    if (line < 1 || line >= cupLines.size())
      continue;
    const QString& text = cupLines.at(line);
    // Latitude and longitude are the raw fields 4 and 5 of the CUP line, shown as that line writes
    // them.
    c.points.append({roleOf(i, count), cupFieldValue(text, CupField::Name).trimmed(),
                     rawCupField(text, 4).trimmed(), rawCupField(text, 5).trimmed()});
  }
  c.qrText = xctskQrText(exchange);

  // The take-off goes in front of the course here, so its height is checked like that of every
  // other written point.
  QList<ExchangePoint> written = exchange.course;
  if (exchange.takeoff)
    written.prepend(*exchange.takeoff);
  for (const ExchangePoint& p : written) {
    // Points without an altitude, or with one that writableAltitude accepts, get no note.
    if (!p.altitude || writableAltitude(p))
      continue;
    const QString note = QStringLiteral(
                             "No height for %1 in the task files: %2 m is outside "
                             "-1000 to 9000 m.")
                             .arg(p.name)
                             .arg(*p.altitude);
    // A point that appears twice with the same name and height gives one note.
    if (!c.heightNotes.contains(note))
      c.heightNotes.append(note);
  }
  return c;
}

}  // namespace vantari
