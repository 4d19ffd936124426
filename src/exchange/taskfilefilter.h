#pragma once

#include <QString>

namespace vantari {

// The file types the task readers read, for the file dialogs of the task import and the task
// library.
inline QString taskFileFilter() {
  return QStringLiteral("Task files | *.xctsk *.tsk *.cup *.txt");
}

}  // namespace vantari
