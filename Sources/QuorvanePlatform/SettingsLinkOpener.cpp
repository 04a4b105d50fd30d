#include "SettingsLinkOpener.h"

#include <QDebug>

namespace zelvix::platform::SettingsLinkOpener {

bool open(const QUrl& link)
{
    if (!link.isValid())
        return false;
    // Handing this scheme to the desktop's URL opener would at best show an error and at
    // worst start whatever claims it; there is no pane to show, so nothing is opened.
    qInfo().noquote() << "No system settings pane for" << link.toString()
                      << "exists on this system; nothing was opened.";
    return false;
}

} // namespace zelvix::platform::SettingsLinkOpener
