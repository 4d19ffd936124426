#pragma once

#include <QString>

namespace vantari {

class TForm1;

// Opens a CUP file named on the command line as "Set CUP file" opens the file the pilot picks:
// the task lists are emptied and the file is read. Refused while "Set CUP file" is locked (its
// button disabled), and refused with a message when it holds no turnpoints. True when the file
// was opened; an empty path opens nothing. A task file
// (.xctsk, .tsk) is imported into the pilot's selection instead, also while "Set CUP file" is
// locked: it changes neither the CUP file nor the card. True when it was imported.
bool openCommandLineCupFile(TForm1& form, const QString& path);

// The same for a file handed over by a later start. While another of the program's modal
// windows is open (a message, a file dialog), the file waits until it is closed, so no command
// has its data changed under it.
void openHandedOverCupFile(TForm1& form, const QString& path);

}  // namespace vantari
