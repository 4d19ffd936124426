#pragma once

#include <QString>

namespace vantari {

// True when both paths name one existing file: the same file through a symbolic link, another
// spelling of the path ("..", doubled slashes, a relative path) or another hard link. A path
// that names no file is never the same file as another.
bool isSameFile(const QString& a, const QString& b);

}  // namespace vantari
