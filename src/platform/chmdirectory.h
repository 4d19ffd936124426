#pragma once

#include <QString>

namespace vantari {

// Whether chmlib can be trusted with the directory of the compiled help file at `path`. chmlib
// follows the chain of listing chunks from the first one, and descends the index chunks from the
// root, trusting the chunk numbers it finds there: a damaged file whose chain or index leads
// back to a chunk already passed would keep it reading forever. And it reads the objects that
// describe the compressed section while it opens the file: one listed as compressed ends the
// program. False for such a file, and for one whose headers are not those of a help file.
bool chmDirectorySound(const QString& path);

}  // namespace vantari
