// Fuzz target: any bytes as an OpenAir airspace file, then a task checked against what was read.
#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "airspace/airspacealong.h"
#include "airspace/airspacealongtext.h"
#include "airspace/airspacekind.h"
#include "airspace/openairreader.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  AirspaceRead read = readOpenAir(bytes, QStringLiteral("f.txt"));
  // Refused with a reason, or some airspace; never both.
  FUZZ_CHECK(read.error.isEmpty() != read.airspaces.isEmpty());
  const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
  for (const SkippedAirspace& s : read.skipped) {
    FUZZ_CHECK(s.line >= 1 && s.line <= lines);
    FUZZ_CHECK(!s.reason.isEmpty());
  }
  for (const Airspace& a : read.airspaces) {
    // A drawn area: at least three points, on the earth, in one piece across 180°.
    FUZZ_CHECK(a.outline.size() >= 3);
    FUZZ_CHECK(a.line >= 1 && a.line <= lines);
    for (qsizetype i = 0; i < a.outline.size(); ++i) {
      const GeoPoint& p = a.outline[i];
      FUZZ_CHECK(std::isfinite(p.lat) && std::isfinite(p.lon));
      FUZZ_CHECK(std::abs(p.lat) <= 90.0);
      if (i > 0)
        FUZZ_CHECK(std::abs(p.lon - a.outline[i - 1].lon) <= 180.0);
    }
  }
  if (read.airspaces.isEmpty())
    return 0;
  // The geometry library takes whatever the reader made: a self-crossing outline, a sliver.
  const AirspaceIndex index(std::move(read.airspaces));
  const QList<RoutePoint> route{{"S", {48, 11}}, {"T", {48, 12}}, {"F", {48.5, 11.5}}};
  QStringList every;
  for (const AirspaceKind& k : airspaceKinds())
    every << k.key;
  const AirspaceAlongTask along = airspaceAlongTask(index, route, {every, 1e6});
  FUZZ_CHECK(along.legs.size() == 2);
  for (const LegAlong& leg : along.legs)
    for (const LegAirspace& a : leg.airspaces) {
      FUZZ_CHECK(a.airspace >= 0 && a.airspace < index.airspaces().size());
      for (const KmStretch& s : a.stretches)
        FUZZ_CHECK(s.fromKm <= s.toKm && s.fromKm >= 0 && s.toKm < 200);
    }
  FUZZ_CHECK(!airspaceSheetLines(along, route, index.airspaces()).isEmpty());
  return 0;
}
