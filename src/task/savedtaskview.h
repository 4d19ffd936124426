#pragma once

#include <QString>

namespace vantari {

// The list of saved tasks whose selected line the distance computation reads (RecalcList with a
// code other than 1) and whose heading shows the result: the task selection dialog.
class SavedTaskView {
 public:
  virtual ~SavedTaskView() = default;
  // The row of the selected line, -1 when no line is selected.
  virtual int selectedTaskRow() const = 0;
  // The display line at `row`.
  virtual QString taskLine(int row) const = 0;
  // Shows a heading such as "Total Distance: 12.3km".
  virtual void showTaskHeading(const QString& heading) = 0;
};

}  // namespace vantari
