#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "exchange/exchangetask.h"
#include "task/taskcoord.h"

namespace vantari {

// Zone sizes written when the turnpoint file gives none (cylinder radius, or half a line).
inline constexpr int kTakeoffRadius = 400;
inline constexpr int kStartRadius = 500;  // a 1 km start line
inline constexpr int kTurnpointRadius = 500;
inline constexpr int kFinishRadius = 1000;

// A point of the pilot's task with the turnpoint line it came from.
struct SelectionPoint {
  QString entry;        // the entry of the pilot's selection
  qsizetype line = -1;  // index of its turnpoint line in CupLines
  TaskCoord coord;      // radians, as the task distance takes it
  ExchangePoint point;  // degrees and metres, as other instruments take it
};

// The pilot's selection as a task for other instruments.
struct SelectionTask {
  // The take-off, when its entry names a turnpoint.
  std::optional<SelectionPoint> takeoff;
  // Start, turnpoints, finish.
  QList<SelectionPoint> course;
  // For every entry of the selection, take-off and landing included, the index of its
  // turnpoint line in CupLines; -1 for an entry that names none.
  QList<qsizetype> entryLines;

  ExchangeTask exchangeTask() const;
};

struct SelectionTaskOutcome {
  std::optional<SelectionTask> task;
  QString problem;  // the message for the pilot when there is no task
};

// The task of the pilot's selection (take-off, start, turnpoints, finish, landing) with the
// turnpoints of CupLines: fewer than 5 entries give "No complete task defined !"; a point
// between take-off and landing that is "NO POINT", matches no turnpoint line or has coordinates
// that cannot be read gives a message naming the entry, as the map does. A take-off that matches
// no line is left out; one whose coordinates cannot be read is named as well. Names keep their
// letters (UTF-8 in the files); latitude and longitude keep five decimals; the altitude comes
// from the elevation field (m or ft), none when it has none; zones get the sizes above.
SelectionTaskOutcome selectionTask(const QStringList& selection, const QStringList& cupLines);

// Metres above sea level from a CUP elevation field ("350.0m", "1150ft", "350"); nothing when it
// is empty or not a height.
std::optional<int> cupElevationMetres(const QString& field);

// Field `n` (from 1) of a turnpoint line as it stands (csvFields: a quoted field keeps its
// commas); empty past the end.
QString rawCupField(const QString& line, int n);

}  // namespace vantari
