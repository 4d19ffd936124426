/*
 * Turns the shared point lists into a TaskDrawing: a path through MapTaskPoints without its first
 * and last entries, a marker on each of those points, and optionally a green dot on each
 * turnpoint. Placeholders are skipped throughout. Titles and icons are quoted for the script, and
 * the offsets stack the finish over the task markers over the dots.
 */
#include "map/taskdrawing.h"

#include "map/scriptcalls.h"

namespace vantari {

namespace {

const QString kTaskOffset = QStringLiteral("4000");
const QString kFinishOffset = QStringLiteral("5000");
const QString kTurnpointOffset = QStringLiteral("0");
constexpr int kLastNumberedTurnpoint = 15;

QString nameAt(const TNameArray& names, qsizetype i) {
  return i >= 0 && i < names.size() ? names.at(i) : QString();
}

// The icon of task marker j: the start for 1, the turnpoint numbered j-1 up to 15, then 0.
QString taskIcon(const MapIcons& icons, qsizetype j) {
  if (j == 1)
    return icons.blueSIcon;
  // For j = 5 this gives numbered icon 4, while j = 17 would be 16, past the limit, so icon 0. An
  // index past the icon list gives an empty icon.
  const qsizetype number = j - 1 <= kLastNumberedTurnpoint ? j - 1 : 0;
  return number < icons.numbered.size() ? icons.numbered.at(number) : QString();
}

}  // namespace

TaskDrawing taskDrawing(const MapPointLists& lists, const MapIcons& icons, bool withTurnpoints) {
  TaskDrawing drawing;
  const TLocArray& points = lists.MapTaskPoints;
  const qsizetype n = points.size();
  auto add = [&drawing](const TLoc& at, const QString& title, const QString& icon,
                        const QString& offset) {
    if (!at.isPlaceholder())
      drawing.markers.append({at, SingleQuoted(title), SingleQuoted(icon), offset});
  };

  // With six points the path takes entries 1 to 4, the task markers 1 to 3 and the finish 4. Fewer
  // than three points give neither path nor markers.
  for (qsizetype i = 1; i <= n - 2; ++i) {
    if (!points.at(i).isPlaceholder())
      drawing.path.append(points.at(i));
  }
  for (qsizetype j = 1; j <= n - 3; ++j)
    add(points.at(j), nameAt(lists.MapTaskNames, j), taskIcon(icons, j), kTaskOffset);
  if (n >= 3) {
    const TLoc& finish = points.at(n - 2);
    // Only the latitudes are compared: a finish on the start's latitude gets the combined icon.
    const QString& icon = points.at(1).lat == finish.lat ? icons.blueSFIcon : icons.blueFIcon;
    add(finish, nameAt(lists.MapTaskNames, n - 2), icon, kFinishOffset);
  }
  if (withTurnpoints) {
    const TLocArray& turnpoints = lists.MapTurnpoints;
    for (qsizetype k = 0; k <= turnpoints.size() - 2; ++k)
      add(turnpoints.at(k), nameAt(lists.MapTurnpointNames, k), icons.GreenDotIcon,
          kTurnpointOffset);
  }
  return drawing;
}

QString taskHeading(const QString& distanceLabel) {
  return QStringLiteral("Start >>Turnpoints  >> Finish:") + distanceLabel.mid(15, 10);
}

}  // namespace vantari
