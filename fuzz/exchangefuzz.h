#pragma once

// Properties every task reader keeps, whatever its input: a task or one line saying why not,
// never both; a task has a start and a finish, valid positions and names; matched against
// turnpoints it becomes a selection of take-off, course and landing, or names what is missing.
#include <QStringList>

#include "cup/cupfile.h"
#include "exchange/exchangereader.h"
#include "fuzzcheck.h"
#include "taskimport/taskmatch.h"

inline void checkExchangeRead(const vantari::ExchangeRead& read) {
  using namespace vantari;
  FUZZ_CHECK(read.task.has_value() == read.error.isEmpty());
  FUZZ_CHECK(!read.error.contains(QLatin1Char('\n')) && !read.error.contains(QLatin1Char('\r')));
  if (!read.task)
    return;
  const ExchangeTask& task = *read.task;
  FUZZ_CHECK(task.course.size() >= 2);
  QList<ExchangePoint> points = task.course;
  if (task.takeoff)
    points.append(*task.takeoff);
  for (const ExchangePoint& p : points) {
    FUZZ_CHECK(!p.name.trimmed().isEmpty());
    FUZZ_CHECK(isValidLatLon(p.lat, p.lon));
    FUZZ_CHECK(p.radius >= 0 && p.radius <= 500000);
    // The readers take the heights the writers write, and no others.
    FUZZ_CHECK(!p.altitude || (*p.altitude >= kMinAltitude && *p.altitude <= kMaxAltitude));
  }
  static const QStringList cupLines = normaliseCupLines({
      QStringLiteral("name,code,country,lat,lon,elev,style"),
      QStringLiteral("\"Lasham\",LASHAM,GB,5111.216N,00101.950W,188.0m,5"),
      QStringLiteral("\"Didcot\",DIDCOT,GB,5137.416N,00116.044W,60.0m,1"),
  });
  const TaskImport imported = importTask(task, cupLines, QString());
  FUZZ_CHECK(imported.selection.isEmpty() != imported.missing.isEmpty());
  if (!imported.selection.isEmpty())
    FUZZ_CHECK(imported.selection.size() == task.course.size() + 2);
  missingPointsMessage(imported.missing);
  byPositionMessage(imported.byPosition);
}
