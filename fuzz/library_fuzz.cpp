// Fuzz target: any bytes as a CUP file with a task section, as the task selection dialog meets
// it: every task line listed, clicked (its distance), used ("Use" walks its fields into a pilot's
// selection) and deleted ("Delete" removes exactly its line); and "Save Task" of a selection
// made from the file's own turnpoints.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "core/textfile.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "fuzzcheck.h"
#include "library/tasklibrary.h"
#include "task/taskdistance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList lines = decodeTextFile(bytes).lines;
  const QStringList cupLines = normaliseCupLines(lines);
  const qsizetype marker = findCupMarker(lines);
  if (marker >= 0) {
    const QStringList shown = taskDisplayLines(lines, marker);
    FUZZ_CHECK(shown.size() == lines.size() - marker - 1);
    for (int row = 0; row < shown.size() && row < 8; ++row) {
      const QStringList fields = savedTaskFields(shown[row]);
      const QStringList selection = selectionFromSavedTask(shown[row], cupLines);
      FUZZ_CHECK(selection.size() == fields.size());
      // The distance of a clicked task.
      std::vector<TaskCoord> coords;
      const std::vector<qsizetype> found = lastLinesWithNames(cupLines, fields);
      for (const qsizetype line : found) {
        try {
          coords.push_back(line > 0 ? cupLineCoord(cupLines.at(line)) : TaskCoord{});
        } catch (const VantariError&) {
          coords.push_back(TaskCoord{});
        }
      }
      taskDistanceText(coords, int(coords.size()));
      // "Delete" takes exactly the line shown at the row.
      const std::optional<QStringList> without = withoutSavedTask(lines, shown, row);
      FUZZ_CHECK(without.has_value());
      QStringList expected = lines;
      expected.removeAt(marker + 1 + row);
      FUZZ_CHECK(*without == expected);
    }
    FUZZ_CHECK(!withoutSavedTask(lines, shown, int(shown.size())));
    FUZZ_CHECK(!withoutSavedTask(lines, shown, -1));
  }
  const QStringList entries = turnpointEntries(cupLines, QStringLiteral("..")).mid(0, 16);
  // "Save Task" looks for the marker from the first line on.
  const qsizetype saveMarker = findCupMarker(lines, 0);
  const QString saved = savedTaskLine(lines, saveMarker < 0 ? lines.size() : saveMarker, entries);
  FUZZ_CHECK(saved.isEmpty() || saved.startsWith(QLatin1Char(',')));
  return 0;
}
