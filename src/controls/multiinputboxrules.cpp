/*
 * Holds the window-free rules of the multi-field input dialog: checking the field list, sizing
 * each edit from font metrics, placing labels, edits and buttons on a 35-pixel row grid, building
 * each field's first text, filtering typed keys and converting text back on OK. Each switch over
 * TFieldType throws "Error Input Type" when a value outside the four enumerators reaches it.
 */
#include "controls/multiinputboxrules.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/error.h"

namespace vantari {

namespace {

// Narrow dialogs still hold both buttons side by side with 20 pixels around them.
constexpr int kMinimumDialogWidth = 3 * 20 + 2 * 100;
constexpr int kTextEditMaxWidth = 300;

bool knownType(TFieldType type) {
  return quint8(type) <= quint8(TFieldType::ftText);
}

[[noreturn]] void notAnInteger(const QString& text) {
  throw VantariError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}  // namespace

void checkInputFields(const TInputRecArray& fields) {
  if (fields.isEmpty())
    throw VantariError(QStringLiteral("Error Input Count"));
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (!knownType(fields[i].FieldType))
      throw VantariError(QStringLiteral("Error Input Type"));
  }
}

int multiInputEditWidth(TFieldType type, qint32 maxLength, int digitWidth, int wideWidth) {
  const int length = std::max<qint32>(maxLength, 0);
  // Numeric fields widen by one digit per character: MaxLength 8 with an 8-pixel "0" gives 74
  // pixels; text fields measure "W" and stop at 300.
  switch (type) {
    case TFieldType::ftNumber:
    case TFieldType::ftHexNumber:
    case TFieldType::ftFloatNumber:
      return digitWidth * length + 10;
    case TFieldType::ftText:
      return std::min(wideWidth * length + 10, kTextEditMaxWidth);
  }
  throw VantariError(QStringLiteral("Error Input Type"));
}

MultiInputLayout multiInputLayout(const QList<int>& labelWidths, const QList<int>& editWidths) {
  MultiInputLayout layout;
  const int widestLabel =
      labelWidths.isEmpty() ? 0 : *std::max_element(labelWidths.begin(), labelWidths.end());
  const int widestEdit =
      editWidths.isEmpty() ? 0 : *std::max_element(editWidths.begin(), editWidths.end());
  for (int i = 0; i < labelWidths.size(); ++i)
    layout.labels.append(QPoint(widestLabel + 20 - labelWidths.at(i), 20 + 35 * i));
  const int editLeft = widestLabel + 30;
  for (int i = 0; i < editWidths.size(); ++i)
    layout.edits.append(QRect(editLeft, 15 + 35 * i, editWidths.at(i), kMultiInputEditHeight));

  // Buttons sit 5 pixels below where another edit row would start; two fields give 15 + 70 + 5 =
  // 90, and a dialog 165 high.
  const int buttonTop = 15 + 35 * int(editWidths.size()) + 5;
  const int width = std::max(editLeft + widestEdit + 20, kMinimumDialogWidth);
  layout.dialog = QSize(width, buttonTop + 75);
  // The two buttons split the spare width into three equal gaps; at the 260-pixel minimum each gap
  // is 20.
  const int gap = (width - 2 * kMultiInputButtonSize.width()) / 3;
  layout.okButton = QPoint(gap, buttonTop);
  layout.cancelButton = QPoint(width - gap - kMultiInputButtonSize.width(), buttonTop);
  return layout;
}

QString multiInputInitialText(const TInputRec& field) {
  const int length = std::max<qint32>(field.MaxLength, 0);
  switch (field.FieldType) {
    case TFieldType::ftNumber:
      // At least one digit, so that a zero shows as "0".
      return QString::asprintf("%*.*d", length, std::max(length, 1), field.FieldValue.toInt());
    case TFieldType::ftHexNumber:
      // A negative value shows in its 32-bit two's-complement form, -1 as FFFFFFFF.
      return QString::number(quint32(field.FieldValue.toInt()), 16)
          .toUpper()
          .rightJustified(length, QLatin1Char('0'));
    case TFieldType::ftFloatNumber:
      return QString::asprintf("%-*.2f", length, field.FieldValue.toDouble());
    case TFieldType::ftText:
      return field.FieldValue.toString();
  }
  throw VantariError(QStringLiteral("Error Input Type"));
}

bool multiInputKeyAccepted(TFieldType type, QChar c) {
  const char16_t u = c.unicode();
  if (type == TFieldType::ftText)
    return true;
  if (u == u'\b')
    return true;
  if (u > 0xFF)
    return false;
  const bool digit = u >= u'0' && u <= u'9';
  switch (type) {
    case TFieldType::ftNumber:
      return digit || u == u'-';
    case TFieldType::ftHexNumber:
      return digit || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
    case TFieldType::ftFloatNumber:
      return digit || u == u'-' || u == u'.';
    case TFieldType::ftText:
      break;
  }
  return false;
}

QVariant multiInputValue(TFieldType type, const QString& text) {
  // Trimming drops the padding of the initial texts for the numeric types; text fields return the
  // untrimmed original.
  const QString trimmed = text.trimmed();
  bool ok = false;
  switch (type) {
    case TFieldType::ftNumber: {
      // toInt fails on values outside the 32-bit signed range, so "3000000000" raises an error
      // rather than wrapping.
      const qint32 value = trimmed.toInt(&ok, 10);
      if (!ok)
        notAnInteger(text);
      return value;
    }
    case TFieldType::ftHexNumber: {
      // Up to sixteen hexadecimal digits, so a field zero-filled beyond eight reads back; the
      // value must fit the 32 bits of the integer.
      static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
      const quint64 value = hex.match(trimmed).hasMatch() ? trimmed.toULongLong(&ok, 16) : 0;
      if (!ok || value > 0xFFFFFFFFu)
        notAnInteger(QStringLiteral("$") + text);
      // Values above 7FFFFFFF become negative: FFFFFFFF reads back as -1, matching how the initial
      // text shows it.
      return qint32(quint32(value));
    }
    case TFieldType::ftFloatNumber: {
      // Digits with at most one full stop, and a sign only in front.
      static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
      const double value =
          number.match(trimmed).hasMatch() ? QLocale::c().toDouble(trimmed, &ok) : 0.0;
      if (!ok || !std::isfinite(value))
        throw VantariError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
      return value;
    }
    case TFieldType::ftText:
      return text;
  }
  throw VantariError(QStringLiteral("Error Input Type"));
}

}  // namespace vantari
