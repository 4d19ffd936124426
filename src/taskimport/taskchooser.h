#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "ui_taskchooser.h"

namespace vantari {

// "Import Task": the task lines of a CUP file's task section, listed as the task selection
// dialog lists them, one of which the pilot picks for import. Opened modally for each use.
// "Help" and F1 call `showHelp` with the window's topic.
class TaskChooser : public QDialog, public Ui::TaskChooser {
  Q_OBJECT
 public:
  TaskChooser(const QString& fileName, const QStringList& choices,
              std::function<void(int topic)> showHelp = {}, QWidget* parent = nullptr);

  // The chosen line, or -1 when none is selected.
  int chosenRow() const;
};

// Shows the chooser over `parent` and returns the row picked with "Import", a double click or
// Enter; -1 when the pilot cancels.
int chooseCupTask(QWidget* parent, const QString& fileName, const QStringList& choices,
                  std::function<void(int topic)> showHelp = {});

}  // namespace vantari
