/*
 * Reruns the test binary under unshare in a private mount namespace and mounts small tmpfs cards
 * there. One environment variable carries the state: unset on the first run, "1" in the rerun, and
 * "0" once a namespace proved unavailable. privateMounts() reads that variable, and mountCard(),
 * remountReadOnly() and unmountCard() each refuse while it is not "1". run() starts a single
 * command with its output channels merged, and on failure writes the command line and that output
 * to `error`.
 */
#include "support/privatemounts.h"

#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <vector>

namespace vantari::test {

namespace {

constexpr const char* kMarker = "VANTARI_PRIVATE_MOUNTS";

bool run(const QString& program, const QStringList& arguments, QString* error) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, arguments);
  // A run counts as failed when it takes more than 30 seconds, crashes, or exits with a nonzero
  // code.
  const bool ok =
      p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!ok && error)
    *error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
             QString::fromLocal8Bit(p.readAll()).trimmed();
  return ok;
}

}  // namespace

// Declared ahead so that refuseOutsideNamespace() can call it before its definition further down.
bool privateMounts();

namespace {

bool refuseOutsideNamespace(QString* error) {
  if (privateMounts())
    return true;
  if (error)
    *error = QStringLiteral("not in a private mount namespace: nothing is mounted");
  return false;
}

}  // namespace

int runInPrivateMountNamespace(int argc, char** argv) {
  // In the rerun /media is replaced by a 4 MB tmpfs. If that mount fails, the marker drops to "0",
  // so the mounting tests skip as they would outside a namespace.
  if (qEnvironmentVariable(kMarker) == QLatin1String("1")) {
    // Inside: a /media of our own, so cards mounted there touch nothing of the machine's.
    if (std::system("mount -t tmpfs -o size=4m vantari-media /media") != 0)
      qputenv(kMarker, "0");
    return -1;
  }
  // Any marker value that is already set means an earlier attempt decided the matter. The trial
  // `unshare ... true` checks that unshare works before the process is replaced by it.
  if (qEnvironmentVariableIsSet(kMarker) || geteuid() != 0 ||
      std::system("unshare --mount --propagation private true >/dev/null 2>&1") != 0) {
    qputenv(kMarker, "0");
    return -1;
  }
  // The marker is set before execvp so that the rerun inherits "1" in its environment.
  qputenv(kMarker, "1");
  std::vector<char*> args;
  args.push_back(const_cast<char*>("unshare"));
  args.push_back(const_cast<char*>("--mount"));
  args.push_back(const_cast<char*>("--propagation"));
  args.push_back(const_cast<char*>("private"));
  // The "--" keeps the test's own options from being read as options of unshare. The array ends
  // with a null pointer, as execvp requires.
  args.push_back(const_cast<char*>("--"));
  for (int i = 0; i < argc; ++i)
    args.push_back(argv[i]);
  args.push_back(nullptr);
  // On success execvp does not return: the rerun replaces this process, and its exit code becomes
  // the process's exit code.
  execvp("unshare", args.data());
  // Only reached when the program could not be started.
  qputenv(kMarker, "0");
  return -1;
}

bool privateMounts() {
  return qEnvironmentVariable(kMarker) == QLatin1String("1");
}

bool mountCard(const QString& mountPoint, QString* error) {
  if (!refuseOutsideNamespace(error))
    return false;
  if (!QDir().mkpath(mountPoint)) {
    if (error)
      *error = QStringLiteral("cannot create ") + mountPoint;
    return false;
  }
  return run(QStringLiteral("mount"),
             {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
              QStringLiteral("size=1m"), QStringLiteral("vantari-card"), mountPoint},
             error);
}

bool remountReadOnly(const QString& mountPoint, QString* error) {
  if (!refuseOutsideNamespace(error))
    return false;
  return run(QStringLiteral("mount"),
             {QStringLiteral("-o"), QStringLiteral("remount,ro"), mountPoint}, error);
}

bool unmountCard(const QString& mountPoint, QString* error) {
  if (!refuseOutsideNamespace(error))
    return false;
  return run(QStringLiteral("umount"), {mountPoint}, error);
}

}  // namespace vantari::test
