// Task coordinates and the total distance.
#include <QLabel>
#include <algorithm>

#include "app/tform1.h"
#include "controls/accessiblefields.h"
#include "core/error.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "platform/dialogs.h"
#include "task/savedtaskview.h"
#include "task/taskdistance.h"

namespace vantari {

namespace {

const QString kNoPointCode = QStringLiteral("NO POINT");

// Makes room for `count` points and forgets every slot, so that no point of an earlier task
// takes part in this one.
void resetSlots(std::vector<TaskCoord>& coords, int count) {
  const size_t size = std::max(coords.size(), size_t(count) + 1);
  coords.assign(size, TaskCoord{});
}

}  // namespace

void TForm1::SaveToArray(int fileindex, int listboxIndex) {
  ProgramState& s = state();
  if (fileindex < 1 || fileindex >= s.CupLines.size() || listboxIndex < 1)
    return;
  if (size_t(listboxIndex) >= s.TaskCoords.size())
    s.TaskCoords.resize(size_t(listboxIndex) + 1);
  s.TaskCoords[size_t(listboxIndex)] = cupLineCoord(s.CupLines.at(fileindex));
}

void TForm1::RecalcList(int ListCode) {
  ProgramState& s = state();
  // Line index of each point (slot i + 1), -1 for a point that takes no part.
  std::vector<qsizetype> lines;
  if (ListCode == 1) {
    QStringList codes;
    for (const QString& entry : CnListBox2->items())
      codes.append(entryCode(entry));
    lines = lastLinesWithCodes(s.CupLines, codes);
    for (qsizetype i = 0; i < codes.size(); ++i) {
      if (codes.at(i) == kNoPointCode)
        lines[size_t(i)] = -1;
    }
  } else {
    // The saved task selected in the task selection dialog.
    if (!savedTaskView_)
      return;
    const int row = savedTaskView_->selectedTaskRow();
    if (row < 0)
      return;
    s.SelectedTaskIndex = row;
    lines = lastLinesWithNames(s.CupLines, savedTaskFields(savedTaskView_->taskLine(row)));
  }

  const int count = int(lines.size());
  s.TaskPointCount = count;
  resetSlots(s.TaskCoords, count);
  try {
    for (int i = 0; i < count; ++i) {
      if (lines[size_t(i)] >= 1)
        SaveToArray(int(lines[size_t(i)]), i + 1);
    }
  } catch (const VantariError& e) {
    // The label keeps its text; the handler that asked goes on.
    dialogs().notice(this, MsgKind::Error, e.message());
    return;
  }
  const QString heading =
      QStringLiteral("Total Distance: ") + totalDistance() + QStringLiteral("km");
  if (ListCode == 1)
    setAnnouncedText(Bat2, heading);
  else
    savedTaskView_->showTaskHeading(heading);
}

double TForm1::legDistance(int a, int b) const {
  const std::vector<TaskCoord>& coords = state_.TaskCoords;
  if (a < 1 || b < 1 || size_t(a) >= coords.size() || size_t(b) >= coords.size())
    return 0.0;
  return legDistanceKm(coords[size_t(a)], coords[size_t(b)]);
}

QString TForm1::totalDistance() const {
  return taskDistanceText(state_.TaskCoords, state_.TaskPointCount);
}

}  // namespace vantari
