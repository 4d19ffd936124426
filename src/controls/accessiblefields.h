#pragma once

class QComboBox;
class QLabel;
class QString;

namespace vantari {

// The program's accessible interfaces, installed once for the whole program before the first
// window is made:
// - a combo box is named by its accessible name (its label's caption), its text being its value
//   and the description of its chosen entry its description; the toolkit would name it by its
//   text on this system;
// - a push button marked as a row label (below) is a label, which has no press action.
void installAccessibleFields();

// A push button whose dynamic property "vantariRowLabel" is true (set in the window's layout,
// before the button is first announced) only labels its row: assistive tools see it as a label,
// not as a button.

// Sets the text of `label`; a change is announced to assistive tools as a change of the label's
// value besides the change of its name, so that a screen reader can say the new text (the
// distance, a dialog's heading).
void setAnnouncedText(QLabel* label, const QString& text);

// Selects entry `index` of `box` (-1: none) as the program's own choice (a default restored, a
// value that follows another field) and lets assistive tools see it as a pick with the mouse
// does: the entry becomes the selected item of the box's list (announced as selected there),
// besides the box's own announcement of its new value.
void selectAnnouncedEntry(QComboBox* box, int index);

}  // namespace vantari
