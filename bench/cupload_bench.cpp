// Reading and listing a CUP file of 100,000 turnpoints, beside a baseline that only reads the
// file and splits it into lines; and a country change on that file.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "core/textfile.h"

using namespace vantari;

namespace {
QString gCupPath;
bench::BenchWindow* gWindow = nullptr;

// Measures the least any reader must do: read the bytes, decode Latin-1 and split on CRLF.
void BM_ReadAndSplitBaseline(benchmark::State& state) {
  for (auto _ : state) {
    QFile f(gCupPath);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    benchmark::DoNotOptimize(lines);
  }
}

// Each iteration reloads the file that main stored in myFileName, and so refills the whole list.
void BM_LoadCupData(benchmark::State& state) {
  for (auto _ : state) {
    gWindow->form->loadCupData();
    benchmark::DoNotOptimize(gWindow->form->CnListBox1->count());
  }
}

// Works on the turnpoints loaded by BM_LoadCupData, which is registered before it and so runs
// first.
void BM_CountryChange(benchmark::State& state) {
  // ++i % 2 is 1 on odd iterations, which picks index 7, and 0 on even ones. The index therefore
  // differs on every iteration.
  int i = 0;
  for (auto _ : state) {
    // Alternate between a country and "all" so that every change refills the list.
    gWindow->form->ComboBox6->setCurrentIndex(++i % 2 ? 7 : 0);
    benchmark::DoNotOptimize(gWindow->form->CnListBox1->count());
  }
}
}  // namespace

BENCHMARK(BM_ReadAndSplitBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadCupData)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CountryChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
  // Uses the offscreen platform unless the caller chose one, so the benchmark runs without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  // 100,000 lines of about 110 bytes each, roughly 11 MB.
  gCupPath = bench::writeGeneratedCup(dir.path(), 100000);
  bench::BenchWindow window;
  // Points at a window on main's stack, which stays alive until runBenchmarks returns.
  gWindow = &window;
  window.form->myFileName = gCupPath;

  const auto ms = bench::runBenchmarks(argc, argv);
  const double base = ms.at("BM_ReadAndSplitBaseline");
  const double load = ms.at("BM_LoadCupData");
  std::printf("\nCUP file of 100,000 turnpoints (%.1f MB)\n", double(QFile(gCupPath).size()) / 1e6);
  std::printf("  baseline read+split: %8.1f ms\n", base);
  std::printf("  loadCupData:         %8.1f ms  ratio %.2f (target within 4x)\n", load,
              load / base);
  std::printf("  country change:      %8.1f ms  (target under 300 ms)\n",
              ms.at("BM_CountryChange"));
  // Covers the whole process, including the file generation and every benchmark before it.
  std::printf("  peak memory:         %8.1f MB  (target under 150 MB)\n", bench::peakMemoryMb());
  return 0;
}
