#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "map/maplists.h"
#include "task/taskcoord.h"

namespace vantari {

// State shared by the windows for the whole run. Owned by the entry point and handed to the
// windows; nothing else holds program-wide mutable state.
struct ProgramState {
  // Turnpoint section of the current CUP file: header line, then normalised turnpoint lines.
  QStringList CupLines;
  // True when the last read of the CUP file succeeded.
  bool CupLoaded = false;
  // ".." for all countries, else a country code compared with field 3.
  QString CountryFilter = QStringLiteral("..");

  // Coordinates of the task computed last; slot i (from 1) is point i. Slot 0 is unused.
  // Starts with 101 slots and grows for longer tasks.
  std::vector<TaskCoord> TaskCoords = std::vector<TaskCoord>(102);
  int TaskPointCount = 0;

  // The saved task last clicked in the task selection dialog.
  int SelectedTaskIndex = 0;

  // The glider type file and its lines.
  QString GliderTypeFileName;
  QStringList GliderTypeLines;

  // The point lists of the map, filled by "OpenStreetMap" and read by every map window.
  MapPointLists MapLists;
};

}  // namespace vantari
