#pragma once

#include <QObject>
#include <QString>

class QMimeData;

namespace vantari {

class TForm1;

// An airspace file dropped on the main window becomes the pilot's airspace file, as if chosen
// with "Airspace..." in the task sheet. It is told by its content (an OpenAir `.txt` says
// nothing by its name); every other drop is left to the task import.
class AirspaceFileDrop : public QObject {
  Q_OBJECT
 public:
  explicit AirspaceFileDrop(TForm1& form);

  // The one local file a drag carries when its start reads as OpenAir, or an empty text.
  QString droppedFile(const QMimeData* mime);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& form_;
  // The last file looked at, so that a drag's every move does not read it again.
  QString lastPath_;
  bool lastWasAirspace_ = false;
};

}  // namespace vantari
