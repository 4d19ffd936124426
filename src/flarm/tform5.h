#pragma once

#include <QDialog>

#include "app/appservices.h"

namespace vantari {

// The check window "FlarmData": shows FLARMCFG.TXT as written on the card.
class TForm5 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm5(AppServices services, QWidget* parent = nullptr);

 private:
  AppServices services_;
};

}  // namespace vantari
