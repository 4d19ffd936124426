#pragma once

// The viewer's format step over the page document.

#include <QString>
#include <QStringList>

namespace vantari {

// Replaces each placeholder "%n:s" or "%n:d" by argument n and each "%%" by "%". A "%" that
// starts no placeholder, or names a missing argument, stays as it is.
QString FormatPage(const QString& document, const QStringList& arguments);

}  // namespace vantari
