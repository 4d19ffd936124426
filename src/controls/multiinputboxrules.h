#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include "controls/multiinputboxfields.h"

namespace vantari {

// The rules of the multi-field input dialog that need no window: its layout from measured text
// widths, the initial texts, the key filters and the conversions on "OK".

constexpr int kMultiInputEditHeight = 21;
constexpr QSize kMultiInputButtonSize{100, 25};

struct MultiInputLayout {
  QList<QPoint> labels;  // top left of each label
  QList<QRect> edits;    // each edit field
  QSize dialog;          // the dialog's size
  QPoint okButton;       // top left of "OK"
  QPoint cancelButton;   // top left of "Cancel"
};

// Raises VantariError "Error Input Count" for an empty list and "Error Input Type" for a field of
// a type outside the four.
void checkInputFields(const TInputRecArray& fields);

// Width of a field's edit: `digitWidth` is the width of "0", `wideWidth` of "W" in the dialog's
// font.
int multiInputEditWidth(TFieldType type, qint32 maxLength, int digitWidth, int wideWidth);

// Places labels of the given text widths right-aligned against edit fields of the given widths,
// one row each, and the two buttons below them.
MultiInputLayout multiInputLayout(const QList<int>& labelWidths, const QList<int>& editWidths);

// The text a field shows at first, from its FieldValue.
QString multiInputInitialText(const TInputRec& field);

// Whether a typed character is kept in a field of this type.
bool multiInputKeyAccepted(TFieldType type, QChar c);

// The value of a field's text by its type; raises VantariError for a number that cannot be read.
QVariant multiInputValue(TFieldType type, const QString& text);

}  // namespace vantari
