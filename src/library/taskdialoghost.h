#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vantari {

// What the task selection dialog asks of the program around it; the main window fills it in
// when it is created. A missing callback does nothing.
struct TaskDialogHost {
  // The path of the current CUP file.
  std::function<QString()> cupFileName;
  // A line was clicked: compute its distance and show it in the dialog's heading.
  std::function<void()> showSelectedDistance;
  // "Use": these entries become the pilot's selection, and its distance is computed.
  std::function<void(const QStringList& entries)> useTask;
  // "Import...": the task in this file becomes the pilot's selection; messages are shown over
  // `parent`. True when the selection was replaced.
  std::function<bool(const QString& path, QWidget* parent)> importTaskFile;
  // Opens the help topic with this number.
  std::function<void(int topic)> showHelp;
  // Closes the help window if it is open.
  std::function<void()> closeHelp;
};

}  // namespace vantari
