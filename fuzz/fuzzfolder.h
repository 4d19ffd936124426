#pragma once

// The folder a fuzz target writes its input to, for the readers that take a file: in memory
// (/dev/shm) where there is one, so that the writes and syncs cost little.
#include <QDir>
#include <QTemporaryDir>

inline QString fuzzFolder() {
  static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/vantari-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/vantari-fuzz-XXXXXX"));
  return folder.path();
}
