#pragma once

// The topic numbers kHelp..., made from resources/help/topics.txt.
#include "app/helptopics.h"

class QWidget;

namespace vantari {

struct AppServices;

// Opens the help file Vantari.chm of the program's folder at topic number `topic`, in the help
// window that belongs to no program window; it opens over the window of `opener` (`parent` when
// none is given). A missing file is reported to `parent`; the next request looks for it again.
void showHelpTopic(const AppServices& services, QWidget* parent, int topic,
                   const QWidget* opener = nullptr);

}  // namespace vantari
