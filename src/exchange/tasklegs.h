#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "exchange/exchangetask.h"
#include "task/taskcoord.h"

namespace vantari {

// A flown leg between two neighbouring points of the course.
struct TaskLeg {
  double km = 0.0;  // great-circle distance as the task distance computes it
  int course = 0;   // true course at the leg's beginning, whole degrees 0..359
};

// The legs from the start over the turnpoints to the finish. Their sum, added up in order, is
// the task distance the main window shows.
QList<TaskLeg> courseLegs(const QList<TaskCoord>& course);

// Initial great-circle course from `a` to `b`, whole degrees, 0 for north, 90 for east; 0 when
// the points are the same.
int trueCourseDegrees(const TaskCoord& a, const TaskCoord& b);

// A closed triangle: start and finish at the same turnpoint, exactly two turnpoints between.
bool isClosedTriangle(const QList<ExchangePoint>& course);

// The FAI triangle rule for a closed triangle's three legs: below 750 km every leg at least
// 28 % of the total; from 750 km every leg at least 25 % and at most 45 %.
struct FaiVerdict {
  bool fai = false;
  double shortestPercent = 0.0;
  std::optional<double> longestPercent;  // from 750 km only
};

// The verdict for three legs of a closed triangle; nothing for another number of legs or a
// triangle without length.
std::optional<FaiVerdict> faiTriangle(const QList<double>& legsKm);

// "FAI triangle" or "not an FAI triangle", with the shortest leg (and from 750 km the longest)
// in per cent with one decimal.
QString faiLine(const FaiVerdict& verdict);

}  // namespace vantari
