// Large inputs at full size: a CUP file of 1,000,000 lines, a CUP file with one line of 10 MB, a
// saved task of 1,000 points, a FLARMCFG.TXT of 10,000 lines in the check window, a glider type
// file of 100,000 lines. Each is
// run in a process of its own, so that its peak memory is its own, beside two baselines run the
// same way: the program's windows with nothing loaded ("idle"), and the same windows that only
// read the file into lines ("read"), the least any reader of it needs.
//   largeinput_bench               runs every case and prints the table
//   largeinput_bench CASE FILE     one run in this process (used by the above)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "benchsupport.h"
#include "core/textfile.h"
#include "drives/drivesystem.h"

using namespace vantari;

namespace {

// One card, the folder of the generated FLARMCFG.TXT, as drive d:.
class OneCard : public DriveSystem {
 public:
  explicit OneCard(QString root) : root_(std::move(root)) {}

 protected:
  std::optional<QList<Volume>> readVolumes() override {
    Volume v;
    v.mountPoint = root_;
    v.source = QStringLiteral("/dev/card");
    v.fsType = QStringLiteral("vfat");
    v.deviceId = QStringLiteral("8:17");
    v.kind = DriveKind::Removable;
    return QList<Volume>{v};
  }
  bool rootHasMedium(const QString&) override { return true; }
  bool startWatching() override { return true; }
  void stopWatching() override {}

 private:
  QString root_;
};

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

QByteArray cupLine(int i, const QByteArray& description) {
  return "\"Turnpoint " + QByteArray::number(i) + ", Hill\",T" + QByteArray::number(i) + ",DE," +
         QByteArray::number(4500 + (i % 10) * 100 + (i * 7) % 60) +
         ".920N,00925.910E,350.0m,1,090,800m,123.500,\"" + description + "\"\r\n";
}

const QByteArray kHeader = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";

struct Input {
  const char* caseName;
  const char* title;
  QString file;
};

QList<Input> writeInputs(const QString& folder) {
  QByteArray bytes = kHeader;
  for (int i = 1; i < 1000000; ++i)
    bytes += cupLine(i, "g");
  writeBytes(folder + "/million.cup", bytes);

  writeBytes(folder + "/longline.cup",
             kHeader + cupLine(1, "a") + cupLine(2, QByteArray(10 << 20, 'x')) + cupLine(3, "c"));

  bytes = kHeader;
  for (int i = 1; i <= 100; ++i)
    bytes += cupLine(i, "t");
  bytes += "-----Related Tasks-----\r\n\"Long\"";
  for (int i = 0; i < 1000; ++i)
    bytes += ",\"Turnpoint " + QByteArray::number(i % 100 + 1) + "  Hill\"";
  writeBytes(folder + "/longtask.cup", bytes + "\r\n");

  QDir().mkpath(folder + "/card");
  bytes.clear();
  for (int i = 1; i <= 10000; ++i)
    bytes += "$PFLAC,S,ADDWP,4837920N,00925910E,WP" + QByteArray::number(i) + "\r\n";
  writeBytes(folder + "/card/FLARMCFG.TXT", bytes);

  bytes.clear();
  for (int i = 1; i <= 100000; ++i)
    bytes += "Glider " + QByteArray::number(i) + (i % 2 ? "\tCLUB\r\n" : "\tSTANDARD\r\n");
  writeBytes(folder + "/many.gtf", bytes);

  return {{"cup", "CUP file, 1,000,000 lines", folder + "/million.cup"},
          {"cup", "CUP file, one line of 10 MB", folder + "/longline.cup"},
          {"task", "saved task of 1,000 points, listed and used", folder + "/longtask.cup"},
          {"check", "FLARMCFG.TXT, 10,000 lines, check window", folder + "/card/FLARMCFG.TXT"},
          {"gtf", "glider type file, 100,000 lines", folder + "/many.gtf"}};
}

// Peak resident memory of this process image in MB (VmHWM: unlike the resource usage's maximum,
// it starts afresh with the program and owes nothing to the process that started it).
double peakMemoryMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return -1;
}

// One run in this process: prints its peak memory in MB and its time in ms.
int runCase(const QString& caseName, const QString& file) {
  // The card is there before the windows, so that the drive list shows it.
  std::optional<OneCard> card;
  if (caseName == QLatin1String("check"))
    card.emplace(QFileInfo(file).absolutePath());
  bench::BenchWindow window(card ? &*card : nullptr);
  TForm1& form = *window.form;
  QElapsedTimer timer;
  timer.start();
  if (caseName == QLatin1String("idle")) {
  } else if (caseName == QLatin1String("read")) {
    const std::optional<TextFile> text = readTextFile(file);
    if (!text)
      return 1;
  } else if (caseName == QLatin1String("cup")) {
    form.myFileName = file;
    form.loadCupData();
    if (form.CnListBox1->count() == 0)
      return 1;
  } else if (caseName == QLatin1String("task")) {
    form.myFileName = file;
    form.loadCupData();
    window.state.SelectedTaskIndex = 0;
    window.form7->show();
    window.form7->CnButton4->click();
    if (form.CnListBox2->count() != 1000) {
      std::fprintf(stderr, "task: %d points used\n", int(form.CnListBox2->count()));
      return 1;
    }
  } else if (caseName == QLatin1String("check")) {
    form.DriveComboBox1->setCurrentIndex(0);
    form.CnButton7->click();
    if (window.form5->BoxList1->Items().isEmpty())
      return 1;
    window.form5->CnSpeedButton2->click();
    window.form5->hide();
  } else if (caseName == QLatin1String("gtf")) {
    window.state.GliderTypeFileName = file;
    form.LoadGliderTypes();
    if (form.ComboBox2->count() == 0)
      return 1;
  } else {
    return 2;
  }
  const qint64 ms = timer.elapsed();
  if (!window.dialogs.shown().isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caseName),
                 qPrintable(window.dialogs.messages().join(QStringLiteral(" | "))));
    return 1;
  }
  std::printf("%.1f %lld\n", peakMemoryMb(), static_cast<long long>(ms));
  return 0;
}

struct Measured {
  double peakMb = -1;
  double ms = -1;
};

Measured measure(const QString& caseName, const QString& file) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(), {caseName, file});
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::printf("  %s on %s failed (exit %d)\n", qPrintable(caseName), qPrintable(file),
                p.exitCode());
    return {};
  }
  const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
  return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 3)
    return runCase(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));

  QTemporaryDir folder;
  const QList<Input> inputs = writeInputs(folder.path());
  const Measured idle = measure(QStringLiteral("idle"), QString());
  std::printf("Large inputs: peak memory of a process of its own (windows alone: %.1f MB)\n",
              idle.peakMb);
  std::printf("%-44s %8s %10s %10s %9s %9s %7s\n", "input", "file MB", "peak MB", "read MB", "ms",
              "read ms", "ratio");
  for (const Input& input : inputs) {
    const Measured read = measure(QStringLiteral("read"), input.file);
    const Measured run = measure(QString::fromLatin1(input.caseName), input.file);
    // The ratio compares what each adds to the windows alone.
    const double ratio = (run.peakMb - idle.peakMb) / std::max(1.0, read.peakMb - idle.peakMb);
    std::printf("%-44s %8.2f %10.1f %10.1f %9.0f %9.0f %7.2f\n", input.title,
                double(QFileInfo(input.file).size()) / 1e6, run.peakMb, read.peakMb, run.ms,
                read.ms, ratio);
  }
  return 0;
}
