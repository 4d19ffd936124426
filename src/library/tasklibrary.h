#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vantari {

// The entry that stands for a point of a saved task that is not among the turnpoints.
inline constexpr const char16_t* kNoPointEntry = u"NO POINT,";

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
