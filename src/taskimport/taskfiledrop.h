#pragma once

#include <QObject>
#include <QString>

class QMimeData;

namespace vantari {

class TForm1;

// Task files and QR task texts dropped on the main window are imported: one local file of a
// kind the import reads (.xctsk, .tsk, .cup, .txt), or a text beginning with "XCTSK:".
// Everything else is not taken, so the window shows that it cannot be dropped.
class TaskFileDrop : public QObject {
  Q_OBJECT
 public:
  explicit TaskFileDrop(TForm1& form);

  // The file a drag carries for import, or an empty text.
  static QString droppedFile(const QMimeData* mime);
  // The QR task text a drag carries, or an empty text.
  static QString droppedText(const QMimeData* mime);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& form_;
};

}  // namespace vantari
