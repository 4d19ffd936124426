#pragma once

#include <QString>

#include "support/skip.h"

namespace vantari::test {

// Tests that mount file systems run in a mount namespace of their own: their mounts are seen by
// nothing else on the machine and vanish with the test. Call first in main():
//   if (const int rc = runInPrivateMountNamespace(argc, argv); rc >= 0) return rc;
// It starts the test again under `unshare --mount --propagation private` and returns that run's
// exit code. It returns -1 when the caller goes on: inside the namespace (where /media is then a
// fresh, empty tmpfs), or where no namespace can be had (not root, no unshare), in which case
// privateMounts() is false and the tests that mount skip.
int runInPrivateMountNamespace(int argc, char** argv);

// True when this process runs in its own mount namespace with its own /media.
bool privateMounts();

// Skips the calling test function unless it runs in a private mount namespace (in a CI run it
// fails instead, see support/skip.h). A macro, since a skip returns only from the function it
// stands in.
#define REQUIRE_PRIVATE_MOUNTS()                                             \
  do {                                                                       \
    if (!vantari::test::privateMounts())                                     \
      VANTARI_SKIP("needs root and a mount namespace of its own (unshare)"); \
  } while (false)

// A card: a small tmpfs mounted at `mountPoint` (created when missing), normally below /media.
// Each returns false and fills `error` with the command's output when it fails, and refuses
// outside a private mount namespace, so a test never mounts anything on the machine itself.
bool mountCard(const QString& mountPoint, QString* error = nullptr);
bool remountReadOnly(const QString& mountPoint, QString* error = nullptr);
bool unmountCard(const QString& mountPoint, QString* error = nullptr);

}  // namespace vantari::test
