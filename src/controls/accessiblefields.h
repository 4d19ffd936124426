#pragma once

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

}  // namespace vantari
