/*
 * Matches the points of an imported task to the turnpoint lines of a CUP file and builds the
 * pilot's selection and the messages about points not found or found by position only.
 * TurnpointMatcher reads the lines once into name-and-position records. match prefers a turnpoint
 * of the same compared name within kNameMatchMetres, else the nearest within kPositionMatchMetres,
 * measured by sphereMetres. importTask runs every course, take-off and landing point through one
 * matcher, collects each missing or position-only point once, and fills the selection only when
 * nothing is missing and the course is not empty.
 */
#include "taskimport/taskmatch.h"

#include <algorithm>
#include <cmath>

#include "cup/cupfields.h"
#include "exchange/cuptaskreader.h"
#include "library/tasklibrary.h"
#include "task/taskdistance.h"

namespace vantari {

namespace {

constexpr double kEarthRadiusMetres = kEarthRadiusKm * 1000.0;

// A name with every letter, commas as blanks (task files of old wrote them so), trimmed and
// case-folded.
QString comparedName(const QString& name) {
  QString text = name;
  // " Alpha,Nord " becomes "Alpha Nord" after trimming and then "alpha nord".
  text.replace(QLatin1Char(','), QLatin1Char(' '));
  return text.trimmed().toCaseFolded();
}

QString hemisphereText(double value, QChar positive, QChar negative) {
  // The sign becomes the letter: -11.5 with E and W gives 11.5 with five decimals, followed by W.
  return formatFixed(std::abs(value), 5) + QLatin1Char(' ') + (value < 0 ? negative : positive);
}

QString pointText(const ExchangePoint& point) {
  return QStringLiteral("\"%1\" at %2 %3")
      .arg(point.name, hemisphereText(point.lat, QLatin1Char('N'), QLatin1Char('S')),
           hemisphereText(point.lon, QLatin1Char('E'), QLatin1Char('W')));
}

bool samePlace(const ExchangePoint& a, const ExchangePoint& b) {
  // Exact equality of name and both coordinates; it keeps each point only once in missing and
  // byPosition.
  return a.name == b.name && a.lat == b.lat && a.lon == b.lon;
}

}  // namespace

// Haversine formula. Clamping keeps h within 0 to 1, so rounding cannot take sqrt or asin out of
// range. One degree of latitude: h = sin²(0.008727) ≈ 7.62e-5, giving 2 × 6371000 × 0.008727 ≈
// 111195 m.
double sphereMetres(double lat1, double lon1, double lat2, double lon2) {
  const double toRad = kPi / 180.0;
  const double dLat = (lat2 - lat1) * toRad;
  const double dLon = (lon2 - lon1) * toRad;
  const double h =
      std::sin(dLat / 2) * std::sin(dLat / 2) +
      std::cos(lat1 * toRad) * std::cos(lat2 * toRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2.0 * kEarthRadiusMetres * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

TurnpointMatcher::TurnpointMatcher(const QStringList& cupLines) {
  for (qsizetype i = 1; i < cupLines.size(); ++i) {
    if (const std::optional<ExchangePoint> p = cupTurnpoint(cupLines.at(i)))
      turnpoints_.push_back({i, comparedName(p->name), p->lat, p->lon});
  }
}

PointMatch TurnpointMatcher::match(const ExchangePoint& point) const {
  const QString name = comparedName(point.name);
  PointMatch byName;
  PointMatch byPosition;
  // On equal distances the later line wins, as lookups by code take the last line.
  for (const Turnpoint& tp : turnpoints_) {
    const double metres = sphereMetres(point.lat, point.lon, tp.lat, tp.lon);
    // With <=, an equally distant later line replaces an earlier one.
    if (tp.name == name && metres <= kNameMatchMetres &&
        (byName.line < 0 || metres <= byName.metres))
      byName = {tp.line, true, metres};
    if (metres <= kPositionMatchMetres && (byPosition.line < 0 || metres <= byPosition.metres))
      byPosition = {tp.line, false, metres};
  }
  // A name match wins even over a nearer turnpoint: with the same name at 800 m and another
  // turnpoint at 50 m, the named one is taken.
  return byName.line >= 0 ? byName : byPosition;
}

TaskImport importTask(const ExchangeTask& task, const QStringList& cupLines,
                      const QString& homeEntry) {
  const TurnpointMatcher matcher(cupLines);
  TaskImport result;
  // The entry of a point, or an empty text when it has no match.
  auto entryOf = [&](const ExchangePoint& point) {
    const PointMatch found = matcher.match(point);
    if (found.line < 0) {
      if (std::none_of(result.missing.cbegin(), result.missing.cend(),
                       [&](const ExchangePoint& p) { return samePlace(p, point); }))
        result.missing.append(point);
      return QString();
    }
    // The entry is made from the matched line the same way a saved task entry is.
    const QString entry = savedTaskEntry(cupLines.at(found.line));
    if (!found.byName &&
        std::none_of(result.byPosition.cbegin(), result.byPosition.cend(),
                     [&](const PositionMatch& seen) { return samePlace(seen.point, point); }))
      result.byPosition.append({point, entry, found.metres});
    return entry;
  };
  QStringList course;
  for (const ExchangePoint& point : task.course)
    course.append(entryOf(point));
  QString takeoff;
  // An unmatched take-off or landing is recorded in missing like a course point and blocks the
  // import.
  if (task.takeoff)
    takeoff = entryOf(*task.takeoff);
  else if (!homeEntry.isEmpty())
    takeoff = homeEntry;
  else if (!course.isEmpty())
    takeoff = course.first();
  // The task's own landing, else the take-off as found above.
  const QString landing = task.landing ? entryOf(*task.landing) : takeoff;
  // Nothing is selected here, and the position matches are dropped, so the caller reports only the
  // missing points.
  if (!result.missing.isEmpty() || course.isEmpty()) {
    result.byPosition.clear();
    return result;
  }
  // A course of three points gives five entries: take-off, three course points, landing.
  result.selection = withSavedTaskLabels(QStringList{takeoff} + course + QStringList{landing});
  return result;
}

QString missingPointsMessage(const QList<ExchangePoint>& missing) {
  QString text = QStringLiteral(
      "The task was not imported. These points are not in the CUP file (no turnpoint of the "
      "same name within 1 km, none at all within 200 m):");
  for (const ExchangePoint& point : missing)
    text += QStringLiteral("\r\n") + pointText(point);
  return text;
}

QString byPositionMessage(const QList<PositionMatch>& byPosition) {
  QString text = QStringLiteral(
      "These points were taken by their position, not by their name. Please check them:");
  for (const PositionMatch& match : byPosition) {
    text += QStringLiteral("\r\n") + pointText(match.point) +
            QStringLiteral(" as %1, %2 m away").arg(match.entry).arg(std::lround(match.metres));
  }
  return text;
}

}  // namespace vantari
