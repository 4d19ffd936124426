#pragma once

#include <QList>
#include <QWidget>

#include "airspace/airspacealong.h"
#include "sheet/sheetcontent.h"

class QLabel;
class QListWidget;

namespace vantari {

class AirspaceSource;

// The task sheet's section "Airspace along the task": for every leg the airspace it enters, and
// the points that lie inside one, from the pilot's airspace file. A list the keyboard and the
// screen reader walk line by line; it follows the file and the choice of what counts.
class AirspaceSection : public QWidget {
  Q_OBJECT
 public:
  AirspaceSection(AirspaceSource* source, QList<RoutePoint> route, QWidget* parent = nullptr);

  // The lines as shown, for the printed page; empty when no file is chosen.
  const QList<SheetTextLine>& lines() const { return lines_; }
  QListWidget* list() const { return list_; }

  // Computes the lines again from the source.
  void refresh();

 Q_SIGNALS:
  void linesChanged();

 private:
  AirspaceSource* source_;
  QList<RoutePoint> route_;
  QList<SheetTextLine> lines_;
  QLabel* fileLabel_ = nullptr;
  QListWidget* list_ = nullptr;
};

// The section's lines for a route over an airspace index with a filter (no window).
QList<SheetTextLine> airspaceSectionLines(const AirspaceIndex& index,
                                          const QList<RoutePoint>& route,
                                          const AirspaceFilter& filter);

}  // namespace vantari
