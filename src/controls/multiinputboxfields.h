#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>

namespace vantari {

// How a field of the multi-field input dialog is shown, filtered and read back.
enum class TFieldType : quint8 {
  ftNumber = 0,       // decimal integer
  ftHexNumber = 1,    // hexadecimal integer
  ftFloatNumber = 2,  // number shown with two decimals
  ftText = 3,         // free text
};

// One requested value.
struct TInputRec {
  QString Prompt;        // label left of the edit field
  qint32 MaxLength = 0;  // most characters the field takes; also sets its width (0: no limit)
  TFieldType FieldType = TFieldType::ftText;
  QVariant FieldValue;  // in: the initial value; out, after "OK": the value entered
};

// A shared list of requested values: every copy refers to the same elements, so the values the
// dialog enters are seen by the caller through its own copy.
class TInputRecArray {
 public:
  TInputRecArray() = default;
  TInputRecArray(std::initializer_list<TInputRec> recs)
      : recs_(std::make_shared<QList<TInputRec>>(recs)) {}

  qsizetype size() const { return recs_->size(); }
  bool isEmpty() const { return recs_->isEmpty(); }
  TInputRec& operator[](qsizetype i) const { return (*recs_)[i]; }
  void append(const TInputRec& rec) const { recs_->append(rec); }

 private:
  std::shared_ptr<QList<TInputRec>> recs_ = std::make_shared<QList<TInputRec>>();
};

}  // namespace vantari
