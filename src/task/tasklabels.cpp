/*
 * Strips the role labels from selection entries and assigns them anew by position:
 * relabelledSelection passes each entry through withoutTaskLabels, then appends taskLabelsFor.
 */
#include "task/tasklabels.h"

namespace vantari {

QString withoutTaskLabels(const QString& entry) {
  QString text = entry;
  for (const char16_t* label : {kLabelTakeOff, kLabelStart, kLabelFinish, kLabelLanding})
    text.remove(QString::fromUtf16(label));
  return text;
}

// The checks are independent, so short selections stack labels: with count 3, position 1 gets
// START FINISH; with count 2, position 0 gets TAKE OFF FINISH.
QString taskLabelsFor(int pos, int count) {
  QString labels;
  if (pos == 0)
    labels += QString::fromUtf16(kLabelTakeOff);
  if (pos == 1)
    labels += QString::fromUtf16(kLabelStart);
  if (pos == count - 2)
    labels += QString::fromUtf16(kLabelFinish);
  if (pos == count - 1)
    labels += QString::fromUtf16(kLabelLanding);
  return labels;
}

QStringList relabelledSelection(const QStringList& entries) {
  QStringList out;
  out.reserve(entries.size());
  const int count = int(entries.size());
  for (int i = 0; i < count; ++i)
    out.append(withoutTaskLabels(entries.at(i)) + taskLabelsFor(i, count));
  return out;
}

}  // namespace vantari
