/*
 * Provides the benchmarks' shared helpers: a generated CUP turnpoint file, a main window with
 * scripted dialogs and its own temporary settings folder, a runner that gathers each benchmark's
 * mean time in milliseconds, and the process's peak memory. BenchWindow builds the three secondary
 * forms before TForm1, which takes pointers to them. Every window in the process shares one static
 * temporary settings folder.
 */
#include "benchsupport.h"

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vantari::bench {

QString writeGeneratedCup(const QString& folder, int count) {
  static const char* const countries[] = {"DE", "AT", "CH", "FR", "IT", "CZ"};
  QByteArray bytes = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";
  bytes.reserve(count * 110);
  // For i = 1 the line reads "Turnpoint 1, Hill",T1,AT,4607.001N,00613.003E,201m: latitude 45+1
  // and minute 7, longitude 5+1 and minute 13.
  for (int i = 1; i <= count; ++i) {
    const int latMin = (i * 7) % 60;
    const int lonMin = (i * 13) % 60;
    bytes +=
        QStringLiteral(
            "\"Turnpoint %1, Hill\",T%1,%2,%3%4.%5N,%6%7.%8E,%9m,1,090,800m,123.500,\"generated "
            "turnpoint\"\r\n")
            .arg(i)
            .arg(QLatin1String(countries[i % 6]))
            .arg(45 + i % 10)
            .arg(latMin, 2, 10, QLatin1Char('0'))
            .arg(i % 1000, 3, 10, QLatin1Char('0'))
            .arg(5 + i % 10, 3, 10, QLatin1Char('0'))
            .arg(lonMin, 2, 10, QLatin1Char('0'))
            .arg((i * 3) % 1000, 3, 10, QLatin1Char('0'))
            .arg(200 + i % 2000)
            .toLatin1();
  }
  // Closes the turnpoint section; no task lines follow it.
  bytes += "-----Related Tasks-----\r\n";
  const QString path = folder + QStringLiteral("/generated.cup");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    qFatal("cannot write %s", qPrintable(path));
  f.write(bytes);
  return path;
}

namespace {
// Static, so one folder is kept for the whole process and removed at exit.
QTemporaryDir& settingsHome() {
  static QTemporaryDir dir;
  return dir;
}
}  // namespace

BenchWindow::BenchWindow(DriveSystem* cards) {
  // Set before any form is built, so settings kept under XDG_CONFIG_HOME go to the temporary
  // folder.
  qputenv("XDG_CONFIG_HOME", settingsHome().path().toUtf8());
  AppServices services;
  services.dialogs = &dialogs;
  services.drives = cards ? cards : &drives;
  services.programDir = QDir::tempPath() + QLatin1Char('/');
  services.dataDir = settingsHome().path();
  form7 = std::make_unique<TForm7>(state, services);
  form3 = std::make_unique<TForm3>(services);
  form5 = std::make_unique<TForm5>(services);
  // TForm1 receives pointers to the three secondary forms, so they must exist first.
  form = std::make_unique<TForm1>(state, services,
                                  SecondaryForms{form7.get(), form3.get(), form5.get()});
  // Drops whatever construction showed, so a benchmark sees only its own dialogs.
  dialogs.clear();
}

BenchWindow::~BenchWindow() = default;

namespace {
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> meanMs;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Keeps plain iteration runs and skips the mean, median and spread aggregates.
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        std::string name = r.benchmark_name();
        // "BM_LoadCupData/min_time:1.000" becomes "BM_LoadCupData", which is the key the callers
        // look up.
        name = name.substr(0, name.find('/'));
        // Converts from the run's own unit: 2500 in microseconds gives 2500 × 1e3 / 1e6 = 2.5 ms.
        meanMs[name] = r.GetAdjustedRealTime() *
                       benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                       benchmark::GetTimeUnitMultiplier(r.time_unit);
      }
    }
    // The usual console table is still printed.
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

std::map<std::string, double> runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.meanMs;
}

double peakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
  return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace vantari::bench
