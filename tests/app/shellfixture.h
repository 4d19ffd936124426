#pragma once

#include "support/mainwindowfixture.h"

namespace vantari::test {

// The shell tests use the common main window fixture: fake desktop, recorded process end.
using ShellFixture = MainWindowFixture;

}  // namespace vantari::test
