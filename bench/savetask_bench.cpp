// Building the task line of "Save Task" for a 12-point selection against a CUP file of 100,000
// turnpoints, beside a baseline that compares each point's code with every line in turn, as
// the command's steps read, and beside reading the file itself.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "core/textfile.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "library/tasklibrary.h"

using namespace vantari;

namespace {
QStringList gFileLines;
qsizetype gMarker = -1;
QStringList gSelection;
QString gCupPath;

void BM_ReadFile(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(readTextFile(gCupPath));
}

void BM_PointByPointBaseline(benchmark::State& state) {
  for (auto _ : state) {
    QString taskLine;
    for (const QString& entry : gSelection) {
      const QString code = entryCode(entry);
      for (qsizetype j = 0; j < gMarker; ++j) {
        const QString& line = gFileLines.at(j);
        if (cupCode(line) == code)
          taskLine += QLatin1Char(',') + cupField(line, CupField::Name);
      }
    }
    benchmark::DoNotOptimize(taskLine);
  }
}

void BM_SavedTaskLine(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(savedTaskLine(gFileLines, gMarker, gSelection));
}
}  // namespace

BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PointByPointBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SavedTaskLine)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  gCupPath = bench::writeGeneratedCup(dir.path(), 100000);
  gFileLines = readTextFile(gCupPath)->lines;
  gMarker = findCupMarker(gFileLines, 0);
  // 12 points spread over the whole file, the last ones near its end.
  for (int i = 0; i < 12; ++i)
    gSelection.append(QStringLiteral("T%1, point").arg((i * 8311 + 99000) % 100000 + 1));
  const QString line = savedTaskLine(gFileLines, gMarker, gSelection);

  const auto ms = bench::runBenchmarks(argc, argv);
  const double read = ms.at("BM_ReadFile");
  const double base = ms.at("BM_PointByPointBaseline");
  const double built = ms.at("BM_SavedTaskLine");
  std::printf("\nSave Task line, 12 points, CUP file of 100,000 turnpoints (%lld names)\n",
              static_cast<long long>(line.count(QLatin1Char(','))));
  std::printf("  reading the file:         %8.2f ms\n", read);
  std::printf("  baseline point by point:  %8.2f ms\n", base);
  std::printf("  savedTaskLine:            %8.2f ms  %.1fx faster than the baseline\n", built,
              base / built);
  return 0;
}
