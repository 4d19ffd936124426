#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/selectiontask.h"
#include "exchange/tasklegs.h"

namespace vantari {

// The pilot and glider fields of the main window as the sheet shows them.
struct SheetPilot {
  QString pilot;
  QString coPilot;
  QString gliderType;
  QString callsign;
  QString competitionId;
};

// A leg as the sheet lists it.
struct SheetLeg {
  QString from;
  QString to;
  QString km;      // one decimal
  QString course;  // whole degrees, three digits
};

// A point as the sheet lists it, with its coordinates as the CUP file writes them.
struct SheetPoint {
  QString role;  // "Take-off", "Start", "TP 1" ..., "Finish", "Landing"
  QString name;
  QString latitude;
  QString longitude;
};

// A line of the section "Airspace along the task": a leg's heading, or a line under it.
struct SheetTextLine {
  QString text;
  bool heading = false;
  bool indented = false;
};

// Everything the task sheet shows and prints.
struct SheetContent {
  QString taskName;          // start, turnpoints and finish, joined by " - "
  QStringList pilotLines;    // "Pilot: ..." and so on; placeholders and empty fields left out
  QList<SheetLeg> legs;      // start to finish
  QString totalKm;           // one decimal, as the main window's distance
  QString faiLine;           // empty unless the course is a closed triangle
  QList<SheetPoint> points;  // every entry of the selection with a turnpoint line
  QString qrText;            // "XCTSK:" text for the QR code
  // One line for every point whose height the task files leave out because other instruments
  // refuse it (outside kMinAltitude..kMaxAltitude); empty when there is none.
  QStringList heightNotes;
  // "Airspace along the task", filled by the window from the pilot's airspace file; empty when
  // no file is chosen, and then neither shown nor printed.
  QList<SheetTextLine> airspaceLines;
};

// The sheet of the pilot's task.
SheetContent sheetContent(const SelectionTask& task, const QStringList& cupLines,
                          const SheetPilot& pilot);

// The pilot lines: "Pilot: ", "Co-pilot: ", "Glider type: ", "Callsign: ", "Competition ID: "
// with the field's text; a field that is empty or still holds its placeholder is left out.
QStringList sheetPilotLines(const SheetPilot& pilot);

}  // namespace vantari
