#pragma once

#include <QString>
#include <QStringList>

namespace vantari {

// The role labels appended to the entries of the pilot's selection, each with its leading blank.
inline constexpr const char16_t* kLabelTakeOff = u" TAKE OFF";
inline constexpr const char16_t* kLabelStart = u" START";
inline constexpr const char16_t* kLabelFinish = u" FINISH";
inline constexpr const char16_t* kLabelLanding = u" LANDING";

// The distance label of a task just begun or emptied (NEW Task, a new CUP file).
inline constexpr const char16_t* kEmptyTaskDistance = u"Total Distance:  0 km";

// The entry with every occurrence of each of the four labels removed (exact, case-sensitive,
// wherever it stands), in the order take-off, start, finish, landing.
QString withoutTaskLabels(const QString& entry);

// The labels that position `pos` (from 0) of a selection of `count` entries carries, appended in
// the order take-off (0), start (1), finish (count-2), landing (count-1).
QString taskLabelsFor(int pos, int count);

// Every entry stripped of its labels and labelled anew by its position.
QStringList relabelledSelection(const QStringList& entries);

}  // namespace vantari
