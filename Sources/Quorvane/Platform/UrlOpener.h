#pragma once

#include <QUrl>

namespace zelvix {

/// Opens web links from outside input (feeds, records) in the user's browser. Only "https"
/// links open: "http", "file" and any custom scheme could hand a feed's text to a local
/// program or send the user somewhere unprotected. Main thread.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    /// Whether `url` may be opened at all: a valid absolute "https" link with a host.
    static bool isOpenable(const QUrl& url);

    /// Opens `url` when it is openable; false when refused or the desktop could not open it.
    bool open(const QUrl& url);

    /// The desktop's browser.
    static UrlOpener& system();

protected:
    /// Hands an already checked link to the desktop.
    virtual bool openChecked(const QUrl& url) = 0;
};

} // namespace zelvix
