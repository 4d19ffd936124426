// Recomputing the distance of a 30-point selection against a CUP file of 100,000 turnpoints,
// beside a baseline that finds each point by comparing its code with every line, one point at a
// time.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "cup/cupfields.h"
#include "cup/cupfile.h"
#include "task/taskdistance.h"

using namespace vantari;

namespace {
bench::BenchWindow* gWindow = nullptr;

// The baseline lookup: the last turnpoint line, blank lines aside, whose field 2 without
// quotes is the code.
qsizetype scanForCode(const QStringList& cupLines, const QString& code) {
  for (qsizetype i = cupLines.size() - 1; i >= 1; --i) {
    if (!cupLines.at(i).trimmed().isEmpty() &&
        stripQuote(cupField(cupLines.at(i), CupField::Code)) == code)
      return i;
  }
  return -1;
}

void BM_LineByLineBaseline(benchmark::State& state) {
  const ProgramState& s = gWindow->state;
  const QStringList entries = gWindow->form->CnListBox2->items();
  for (auto _ : state) {
    std::vector<TaskCoord> coords(size_t(entries.size()) + 1);
    for (qsizetype i = 0; i < entries.size(); ++i) {
      const qsizetype line = scanForCode(s.CupLines, entryCode(entries.at(i)));
      if (line >= 1)
        coords[size_t(i) + 1] = cupLineCoord(s.CupLines.at(line));
    }
    benchmark::DoNotOptimize(taskDistanceText(coords, int(entries.size())));
  }
}

void BM_RecalcList1(benchmark::State& state) {
  for (auto _ : state) {
    gWindow->form->RecalcList(1);
    benchmark::DoNotOptimize(gWindow->form->Bat2->text());
  }
}
}  // namespace

BENCHMARK(BM_LineByLineBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RecalcList1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  bench::BenchWindow window;
  gWindow = &window;
  window.form->myFileName = bench::writeGeneratedCup(dir.path(), 100000);
  window.form->loadCupData();
  // 30 points spread over the whole file, the last ones near its end.
  const QStringList turnpoints = window.form->CnListBox1->items();
  QStringList selection;
  for (int i = 0; i < 30; ++i)
    selection.append(turnpoints.at((i * 3449 + 99000) % turnpoints.size()));
  window.form->CnListBox2->setItems(selection);
  window.form->RecalcList(1);
  const QString label = window.form->Bat2->text();

  const auto ms = bench::runBenchmarks(argc, argv);
  const double base = ms.at("BM_LineByLineBaseline");
  const double recalc = ms.at("BM_RecalcList1");
  std::printf("\nRecalcList(1), 30 points, CUP file of 100,000 turnpoints (%s)\n",
              qPrintable(label));
  std::printf("  baseline line by line: %8.2f ms\n", base);
  std::printf("  RecalcList(1):         %8.2f ms  (target under 20 ms), %.1fx faster\n", recalc,
              base / recalc);
  return 0;
}
