#pragma once

#include <QDialog>

#include "app/appservices.h"

namespace vantari {

// The lock window "Button Lock".
class TForm3 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm3(AppServices services, QWidget* parent = nullptr);

 private:
  AppServices services_;
};

}  // namespace vantari
