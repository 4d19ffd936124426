// The airspace of a national-size OpenAir file (2,000 airspaces, a third with arcs or circles,
// made up at run time): reading it beside a baseline that only decodes it and splits its lines,
// and the check of a 12-leg task beside a baseline that only cuts the legs into great-circle
// lines.
#include <QCoreApplication>
#include <cstdio>

#include "airspace/airspacealong.h"
#include "airspace/airspacekind.h"
#include "airspace/geodesy.h"
#include "airspace/openairreader.h"
#include "benchsupport.h"
#include "core/textfile.h"
#include "openairfile.h"

using namespace vantari;

namespace {

QByteArray gFile;
std::unique_ptr<AirspaceIndex> gIndex;
QList<RoutePoint> gRoute;

void BM_ReadAndSplitBaseline(benchmark::State& state) {
  for (auto _ : state) {
    TextFile text = decodeTextFile(gFile);
    benchmark::DoNotOptimize(text.lines);
  }
}

void BM_ReadOpenAir(benchmark::State& state) {
  for (auto _ : state) {
    AirspaceRead read = readOpenAir(gFile, QStringLiteral("national.txt"));
    benchmark::DoNotOptimize(read.airspaces);
  }
}

void BM_LegLinesBaseline(benchmark::State& state) {
  for (auto _ : state) {
    for (qsizetype i = 0; i + 1 < gRoute.size(); ++i) {
      QList<GeoPoint> line = greatCircleLine(gRoute[i].at, gRoute[i + 1].at);
      benchmark::DoNotOptimize(line);
    }
  }
}

void BM_CheckTwelveLegs(benchmark::State& state) {
  const AirspaceFilter filter{defaultAirspaceKinds(), 3000};
  for (auto _ : state) {
    AirspaceAlongTask along = airspaceAlongTask(*gIndex, gRoute, filter);
    benchmark::DoNotOptimize(along.legs);
  }
}

}  // namespace

BENCHMARK(BM_ReadAndSplitBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadOpenAir)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LegLinesBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CheckTwelveLegs)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  gFile = bench::generatedOpenAir(2000);
  AirspaceRead read = readOpenAir(gFile, QStringLiteral("national.txt"));
  qint64 points = 0;
  for (const Airspace& a : read.airspaces)
    points += a.outline.size();
  const qsizetype airspaces = read.airspaces.size();
  gIndex = std::make_unique<AirspaceIndex>(std::move(read.airspaces));
  // Thirteen points, twelve legs of 40 to 120 km zigzagging across the file's area.
  for (int i = 0; i < 13; ++i)
    gRoute.append({QStringLiteral("P%1").arg(i), {48 + (i % 2) * 0.9, 7 + i * 0.6}});

  const auto ms = bench::runBenchmarks(argc, argv);
  const double base = ms.at("BM_ReadAndSplitBaseline");
  const double readMs = ms.at("BM_ReadOpenAir");
  const double lines = ms.at("BM_LegLinesBaseline");
  const double check = ms.at("BM_CheckTwelveLegs");
  std::printf("\nOpenAir file of %lld airspaces, %lld points after arcs are cut (%.1f MB)\n",
              qint64(airspaces), points, double(gFile.size()) / 1e6);
  std::printf("  baseline decode+split:   %8.2f ms\n", base);
  std::printf("  readOpenAir:             %8.2f ms  ratio %.2f (target within 3x)\n", readMs,
              readMs / base);
  std::printf("  baseline 12 leg lines:   %8.3f ms\n", lines);
  std::printf("  check of 12 legs:        %8.3f ms  (target under 10 ms), %.1fx the baseline\n",
              check, check / lines);
  return 0;
}
