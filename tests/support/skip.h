#pragma once

#include <QString>
#include <QtTest>

namespace vantari::test {

// True in a CI run (environment variable CI set to "true" or "1"): there a test that cannot run
// fails, so that a machine without root, a mount namespace or a tool cannot turn a test green
// by testing nothing.
inline bool skipsFail() {
  const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
  return ci == QLatin1String("true") || ci == QLatin1String("1");
}

}  // namespace vantari::test

// Skips the calling test function with `message` (a const char*) as QSKIP does, and fails it
// instead in a CI run. Every skip of the suite goes through here (tests/support/noskip.cmake
// checks that). A macro, since QSKIP and QFAIL return only from the function they stand in.
#define VANTARI_SKIP(message)                                                           \
  do {                                                                                  \
    if (vantari::test::skipsFail())                                                     \
      QFAIL(qPrintable(QStringLiteral("skipped in a CI run (CI=true), which must test " \
                                      "everything: ") +                                 \
                       QString::fromUtf8(message)));                                    \
    QSKIP(message);                                                                     \
  } while (false)
