#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "sheet/sheetcontent.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vantari {

class AirspaceSection;
class AirspaceSource;
class Dialogs;

// What the task sheet gets from the main window when it is made: the task as it stood then.
struct TaskSheetSeam {
  Dialogs* dialogs = nullptr;
  SelectionTask task;
  QStringList selection;  // the entries of the pilot's selection
  QStringList cupLines;   // CupLines when the sheet was made
  // The CUP file in use at the moment of asking: the sheet never writes over it.
  std::function<QString()> cupFile;
  SheetPilot pilot;
  QString date;            // the day printed on the sheet
  QString dataDir;         // where the save dialogs start
  int scalePercent = 100;  // the scaling of the program's windows
  std::function<void(int topic)> showHelp;
  AirspaceSource* airspace = nullptr;  // the pilot's airspace file; none: no airspace section
};

// The task sheet: legs, total and FAI check, the QR code for phone apps, and the task written
// as files for other instruments, printed or saved as PDF. The window shows the task it was
// made with; it closes with Close or Escape and is deleted then.
class TaskSheet : public QDialog {
  Q_OBJECT
 public:
  explicit TaskSheet(TaskSheetSeam seam, QWidget* parent = nullptr);

  const SheetContent& content() const { return content_; }
  // The QR code as drawn, quiet zone included.
  QImage qrImage() const;

  // The commands of the buttons.
  void saveXctsk();
  void saveTsk();
  void saveCup();
  void savePdf();
  void print();
  // "Airspace...": the file and what counts; the section follows.
  void chooseAirspace();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Asks for a file with the dialog seam and writes `bytes` there through the atomic write;
  // the CUP file in use is refused, and the pilot may choose another name.
  void saveAs(const QString& filter, const QString& extension,
              const std::function<QByteArray()>& bytes);
  QString suggestedPath(const QString& extension) const;
  bool isCupFileInUse(const QString& path) const;
  void report(const QString& text);

  TaskSheetSeam seam_;
  SheetContent content_;
  QLabel* qrLabel_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QImage qr_;
  AirspaceSection* airspaceSection_ = nullptr;
};

}  // namespace vantari
