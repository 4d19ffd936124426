#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "exchange/exchangetask.h"

namespace vantari {

// A point of an imported task is the turnpoint of the same name (blanks around it trimmed,
// letter case ignored) within this distance ...
inline constexpr double kNameMatchMetres = 1000.0;
// ... otherwise the nearest turnpoint within this one, whatever its name.
inline constexpr double kPositionMatchMetres = 200.0;

// Distance in metres on the sphere of 6371 km (haversine: exact also for short distances).
double sphereMetres(double lat1, double lon1, double lat2, double lon2);

// The turnpoint a point of an imported task was matched to.
struct PointMatch {
  qsizetype line = -1;  // index in the turnpoint lines; -1 when none matched
  bool byName = false;
  double metres = 0.0;
};

// The turnpoints of the loaded CUP file (`CupLines`) prepared for matching: lines without a
// valid position cannot be matched.
class TurnpointMatcher {
 public:
  explicit TurnpointMatcher(const QStringList& cupLines);
  PointMatch match(const ExchangePoint& point) const;

 private:
  struct Turnpoint {
    qsizetype line;
    QString name;  // as compared: trimmed, case-folded
    double lat;
    double lon;
  };
  std::vector<Turnpoint> turnpoints_;
};

// A point matched by its position only: the entry it became and how far that turnpoint lies.
struct PositionMatch {
  ExchangePoint point;
  QString entry;
  double metres = 0.0;
};

// An imported task as the pilot's selection, or the points that keep it out.
struct TaskImport {
  // The entries as "Use" makes them (code, ", ", name) with its labels: take-off, the course
  // from start to finish, landing. Empty when a point has no match.
  QStringList selection;
  // Every point without a match, each once.
  QList<ExchangePoint> missing;
  // Every point matched by its position only, each once, with the entry it became.
  QList<PositionMatch> byPosition;
};

// Matches every point of `task` to a turnpoint of `cupLines`. The take-off is the task's own,
// else the home field (`homeEntry`, the home field's entry text, may be empty), else the first
// point of the course; the landing is the task's own, else that take-off.
TaskImport importTask(const ExchangeTask& task, const QStringList& cupLines,
                      const QString& homeEntry);

// The warning that names every point without a match, with its coordinates.
QString missingPointsMessage(const QList<ExchangePoint>& missing);
// The information that names every point matched by its position only.
QString byPositionMessage(const QList<PositionMatch>& byPosition);

}  // namespace vantari
