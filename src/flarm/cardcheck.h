#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "flarm/flarmconfig.h"

namespace vantari {

// A line of FLARMCFG.TXT as the check window shows it.
struct FlarmCheckLine {
  QString shown;        // the 10-character mark and the line, through the code page
  QStringList reasons;  // why it is marked, in words a pilot understands; empty when unmarked
};

// The mark of a line that breaks a rule of the device (a placeholder line keeps "CHECK IT! ").
inline constexpr char16_t kCardLimitMark[] = u"MAY FAIL! ";

// The lines of a FLARMCFG.TXT as the check window shows them: a declaration line that still
// holds a placeholder is marked "CHECK IT! ", a line that breaks a rule of the device (a value
// too long, a character it would misread or may reject; on the task-name line, or the first
// waypoint line when there is none, too many waypoints or too long a declaration) "MAY FAIL! ".
// Every marked line says why.
QList<FlarmCheckLine> checkFlarmLines(const QStringList& fileLines);

// Before anything is written: the first declaration value, then the first task point (its
// waypoint name as it goes to the card), holding a character the device would misread; named
// by the field's caption or the task entry. Nothing when all can go to the card.
std::optional<QString> firstCardRefusal(const FlarmDeclaration& declaration,
                                        const QStringList& entries);
// Every such value: the declaration fields in the order of the window, then the task points in
// the order of the selection, each named as above.
QStringList cardRefusals(const FlarmDeclaration& declaration, const QStringList& entries);

}  // namespace vantari
