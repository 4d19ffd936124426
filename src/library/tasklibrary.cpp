/*
 * Turns a saved task's display line into the pilot's selection of turnpoint entries, and removes
 * one saved task line from a CUP file's lines. The removal first checks that the task section on
 * disk still matches the list the pilot saw, so that a row number always points at the same task.
 */
#include "library/tasklibrary.h"

#include <optional>
#include <utility>

#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "task/taskdistance.h"
#include "task/tasklabels.h"

namespace vantari {

QString savedTaskEntry(const QString& cupLine) {
  return turnpointEntry(cupLine, u", ");
}

QStringList withSavedTaskLabels(QStringList selection) {
  const qsizetype n = selection.size();
  // Labels are added only with four or more entries. For n = 4, entries 0, 1, 2 and 3 get take
  // off, start, finish and landing; with three or fewer the list comes back unchanged.
  if (n > 3) {
    selection[0] += QString::fromUtf16(kLabelTakeOff);
    selection[1] += QString::fromUtf16(kLabelStart);
    selection[n - 2] += QString::fromUtf16(kLabelFinish);
    selection[n - 1] += QString::fromUtf16(kLabelLanding);
  }
  return selection;
}

QStringList selectionFromSavedTask(const QString& displayLine, const QStringList& cupLines) {
  const QStringList fields = savedTaskFields(displayLine);
  const std::vector<qsizetype> lines = lastLinesWithNames(cupLines, fields);
  QStringList selection;
  for (qsizetype line : lines) {
    selection.append(line < 1 ? QString::fromUtf16(kNoPointEntry)
                              : savedTaskEntry(cupLines.at(line)));
  }
  return withSavedTaskLabels(std::move(selection));
}

std::optional<QStringList> withoutSavedTask(const QStringList& fileLines,
                                            const QStringList& shownLines, int row) {
  const qsizetype marker = findCupMarker(fileLines, 1);
  if (marker < 0 || row < 0 || row >= shownLines.size() ||
      taskDisplayLines(fileLines, marker) != shownLines)
    return std::nullopt;
  QStringList lines = fileLines;
  lines.removeAt(marker + 1 + row);
  return lines;
}

}  // namespace vantari
