#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "app/appservices.h"
#include "app/programstate.h"
#include "core/textfile.h"
#include "library/taskdialoghost.h"
#include "task/savedtaskview.h"
#include "ui_tform7.h"

namespace vantari {

// The task selection dialog "Select Task": lists the task lines of the CUP file's task section,
// shows a clicked task's distance, puts a chosen task into the pilot's selection ("Use") or
// deletes it from the file. Created once at start-up and shown modally each time; it reads
// the file each time it is shown. What it needs of the main window comes through its host.
class TForm7 : public QDialog, public SavedTaskView, public Ui::TForm7 {
  Q_OBJECT
 public:
  TForm7(ProgramState& state, AppServices services, QWidget* parent = nullptr);

  void setHost(TaskDialogHost host) { host_ = std::move(host); }
  // Enables or disables "Delete"; the state holds across showings.
  void setDeleteEnabled(bool enabled);

  // The list shown while the task section holds no line.
  static QString placeholder() { return QStringLiteral("NO TASKS IN CUP FILE !"); }

  // SavedTaskView
  int selectedTaskRow() const override;
  QString taskLine(int row) const override;
  void showTaskHeading(const QString& heading) override;

  // The CUP file's lines as last read; empty while the dialog is hidden.
  QStringList TaskFileLines;

  void FormActivate();
  void FormClose();
  void TextListBox1Click();
  void TextListBox1DblClick();
  void ListBoxUSE();
  void adjustScrollWidth();
  void CnButton1Click();
  void CnButton2Click();
  void CnButton3Click();
  void CnButton4Click();
  // "Import...": a task file chosen in a file dialog becomes the pilot's selection, as "Use".
  void CnButton5Click();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void guarded(const std::function<void()>& handler);
  bool showsPlaceholder() const;
  QString cupFileName() const;
  // Reads the CUP file; says why when it cannot.
  std::optional<TextFile> readCupFile();
  // Selects `row` without counting as a click; no line when there is no such row.
  void selectRow(int row);

  ProgramState& state_;
  AppServices services_;
  TaskDialogHost host_;
  // True while the program itself fills or selects the list.
  bool filling_ = false;
};

}  // namespace vantari
