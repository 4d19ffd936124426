#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vantari {

// The entry that stands for a point of a saved task that is not among the turnpoints.
inline constexpr const char16_t* kNoPointEntry = u"NO POINT,";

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

// The pilot's selection made from a display line: for each field (savedTaskFields) the entry
// text of the turnpoint line lastLinesWithNames finds for it (savedTaskEntry), or "NO POINT,"
// when none does. With more than
// three entries the first gets " TAKE OFF", the second " START", the last but one " FINISH"
// and the last " LANDING"; shorter selections get no labels.
QStringList selectionFromSavedTask(const QString& displayLine, const QStringList& cupLines);

// The entry text "Use" makes of a turnpoint line: turnpointEntry joined by ", ".
QString savedTaskEntry(const QString& cupLine);

// The labels "Use" appends: with more than three entries the first gets " TAKE OFF", the
// second " START", the last but one " FINISH" and the last " LANDING"; shorter selections get
// none.
QStringList withSavedTaskLabels(QStringList selection);

// The file's lines without the task shown at `row`, when the task section on disk (after the
// marker, found from the second line on) still shows exactly `shownLines`; nothing when it has
// changed since, so that a different line is never removed.
std::optional<QStringList> withoutSavedTask(const QStringList& fileLines,
                                            const QStringList& shownLines, int row);

}  // namespace vantari
