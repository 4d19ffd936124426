#pragma once

namespace vantari {

// Makes every box list known to assistive technology as a list whose children are its lines:
// each line's text as its name, its description (why the line is marked) as its description,
// the current line as selected and, while the list has the keyboard, focused; "press" on a line
// does what a click on it does. Safe to call more than once.
void installBoxListAccessibility();

}  // namespace vantari
