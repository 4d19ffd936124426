#pragma once

#include <QString>
#include <QStringList>

namespace vantari {

// The CUP file a command line asks to open ("Open with", a double-click on a .cup file): the
// first argument when it names an existing file, as an absolute path (a relative one taken from
// `workingDir`). Empty otherwise, and for the reset code "K7W2Q@CLEAN", which keeps its meaning
// even where a file of that name exists.
QString commandLineCupFile(const QStringList& arguments, const QString& workingDir);

}  // namespace vantari
