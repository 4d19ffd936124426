#pragma once

#include <QString>

namespace vantari {

// Whether chmlib's walks through the directory of the compiled help file at `path` come to an
// end. chmlib follows the chain of listing chunks from the first one, and descends the index
// chunks from the root, trusting the chunk numbers it finds there: a damaged file whose chain or
// index leads back to a chunk already passed would keep it reading forever. False for such a
// file, and for one whose headers are not those of a help file.
bool chmDirectoryWalksEnd(const QString& path);

}  // namespace vantari
