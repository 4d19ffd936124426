#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vantari {

// The program's general error: a failure with a message for the pilot.
class VantariError : public std::exception {
 public:
  explicit VantariError(QString message)
      : message_(std::move(message)), utf8_(message_.toStdString()) {}
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString message_;
  std::string utf8_;
};

// Text of any exception for the standard error report.
inline QString errorText(const std::exception& e) {
  if (auto* v = dynamic_cast<const VantariError*>(&e))
    return v->message();
  return QString::fromLocal8Bit(e.what());
}

}  // namespace vantari
