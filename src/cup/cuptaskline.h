#pragma once

#include <QString>
#include <QStringList>

namespace vantari {

// The lines of the CUP task section: the line "Save Task" appends and the lines the task
// selection shows.

// The task line that "Save Task" appends for a pilot's selection. For each entry, in order, its
// code (entryCode, labels therefore excluded) is compared with the code (cupCode) of every line
// of `fileLines` before `marker`, the header line included; each matching line adds a comma and
// its name exactly as the line holds it (quotes and commas inside them kept), so that other
// programs find the waypoint. No codes are generated here, so a point whose code the reader
// generated drops out. Blank lines are no turnpoints and never match. The line begins with a
// comma; it is empty when no point matched.
QString savedTaskLine(const QStringList& fileLines, qsizetype marker, const QStringList& entries);

// How the task selection list shows a line of the task section: every field after the first
// (the first is the task's own name in files of other software), each followed by a comma. A
// line without a comma outside quotes shows as an empty line. Fields keep their quotes; a
// quoted field keeps its commas.
QString taskDisplayLine(const QString& taskLine);

// The display lines of every line after `marker`, in file order.
QStringList taskDisplayLines(const QStringList& fileLines, qsizetype marker);

}  // namespace vantari
