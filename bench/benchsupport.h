#pragma once

#include <benchmark/benchmark.h>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "app/programstate.h"
#include "app/tform1.h"
#include "flarm/tform5.h"
#include "library/tform7.h"
#include "lock/tform3.h"
#include "platform/mounttable.h"
#include "platform/scripteddialogs.h"

namespace vantari::bench {

// Writes a CUP file of `count` turnpoints spread over a few countries (about 100 bytes a line)
// and returns its path. Codes are unique: "T" and the index.
QString writeGeneratedCup(const QString& folder, int count);

// A main window on the offscreen platform with scripted dialogs, the machine's drives and its
// own settings folder.
struct BenchWindow {
  // `cards` in place of the machine's drives, when given.
  explicit BenchWindow(DriveSystem* cards = nullptr);
  ~BenchWindow();
  ScriptedDialogs dialogs;
  MountTableDrives drives;
  ProgramState state;
  std::unique_ptr<TForm7> form7;
  std::unique_ptr<TForm3> form3;
  std::unique_ptr<TForm5> form5;
  std::unique_ptr<TForm1> form;
};

// Runs the registered benchmarks and returns the mean real time per iteration in milliseconds,
// by benchmark name (the part before any "/").
std::map<std::string, double> runBenchmarks(int argc, char** argv);

// Peak resident memory of this process in megabytes.
double peakMemoryMb();

}  // namespace vantari::bench
