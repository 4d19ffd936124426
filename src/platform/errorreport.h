#pragma once

#include <functional>

class QWidget;

namespace vantari {

class Dialogs;

// The standard error report: runs `handler`; an error it raises is shown as an error message
// and ends the handler, so no error reaches the event loop. Returns false when one was raised.
bool runReportingErrors(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

}  // namespace vantari
