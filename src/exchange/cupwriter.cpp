/*
 * Builds a CUP file holding a single task from the full file's lines: the header, the task's
 * turnpoint lines, the marker, the task line and its zone lines.
 */
#include "exchange/cupwriter.h"

#include <QSet>

#include "cup/cuptaskline.h"
#include "exchange/cupobszone.h"

namespace vantari {

QStringList standaloneCupLines(const QStringList& cupLines, const SelectionTask& task,
                               const QStringList& selection) {
  QStringList lines;
  if (cupLines.isEmpty())
    return lines;
  lines.append(cupLines.first());
  QSet<qsizetype> taken;
  for (qsizetype index : task.entryLines) {
    // Index 0 is the header, already copied; out-of-range and repeated indexes are skipped, so
    // each line appears once.
    if (index < 1 || index >= cupLines.size() || taken.contains(index))
      continue;
    taken.insert(index);
    lines.append(cupLines.at(index));
  }
  // The marker's index in the new lines, handed to savedTaskLine with the lines written so far.
  const qsizetype marker = lines.size();
  lines.append(QString::fromUtf16(kCupTaskMarker));
  lines.append(savedTaskLine(lines, marker, selection));
  QList<int> radii;
  for (const SelectionPoint& p : task.course)
    radii.append(p.point.radius);
  lines += cupObsZoneLines(radii);
  return lines;
}

}  // namespace vantari
