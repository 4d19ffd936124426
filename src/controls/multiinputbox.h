#pragma once

#include <QDialog>
#include <QList>

#include "controls/multiinputboxfields.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantari {

class Dialogs;

// The multi-field input dialog: one labelled edit field per requested value, built from the
// list, with "OK" and "Cancel". "OK" reads every field by its type into the list and closes; a
// number that cannot be read is reported through `dialogs` and the dialog stays open, with the
// list unchanged.
// Enter in a field moves to the next one; in the last field it is "OK".
class TMultiInputDialog : public QDialog {
  Q_OBJECT
 public:
  // Raises VantariError "Error Input Count" or "Error Input Type" for a list it cannot show.
  TMultiInputDialog(QWidget* owner, const QString& title, TInputRecArray fields, Dialogs& dialogs);

  QList<QLabel*> labels;    // "Label0", "Label1" ...
  QList<QLineEdit*> edits;  // "Edit0", "Edit1" ...
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

  void OKButtonClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TInputRecArray fields_;
  Dialogs& dialogs_;
};

// Shows the dialog modally over `owner`. True when closed with "OK": then every element's
// FieldValue holds the entered value (a 32-bit integer, a double or a text by its type). False
// on "Cancel" or the close box, with the values as the caller put them.
bool MultiInputBox(QWidget* owner, const QString& title, const TInputRecArray& fields,
                   Dialogs& dialogs);

}  // namespace vantari
