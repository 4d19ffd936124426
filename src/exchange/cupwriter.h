#pragma once

#include <QStringList>

#include "exchange/selectiontask.h"

namespace vantari {

// The marker line that ends the turnpoint section of a CUP file the program writes.
inline constexpr const char16_t* kCupTaskMarker = u"-----Related Tasks-----";

// A CUP file that holds one task and nothing else: the header line of `cupLines`, the
// turnpoint lines of the task's points (take-off and landing included) as CupLines holds them,
// each once, in the order the task first meets them, the task marker and the task line that
// "Save Task" would write for `selection`, and one ObsZone line for every point from the start to
// the finish with the zone sizes the other task files carry. Any CUP reader, ours included,
// reads the task back.
QStringList standaloneCupLines(const QStringList& cupLines, const SelectionTask& task,
                               const QStringList& selection);

}  // namespace vantari
