/*
 * Runs a handler and turns any std::exception it throws into an error box, answering false.
 */
#include "platform/errorreport.h"

#include "core/error.h"
#include "platform/dialogs.h"

namespace vantari {

bool runReportingErrors(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    dialogs.notice(parent, MsgKind::Error, errorText(e));
    return false;
  }
}

}  // namespace vantari
