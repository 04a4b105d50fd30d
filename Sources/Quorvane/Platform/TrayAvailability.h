#pragma once

#include <QObject>

namespace zelvix {

class StatusNotifierHostPresence;
class XEmbedTrayPresence;

/// Whether a system tray can hold the application's icon now, kept current for the whole run:
/// a StatusNotifierItem host on the session bus, or an XEmbed tray on the display. Either may
/// start after the application (a panel losing the race at login) or end and start again.
/// Main thread.
class TrayAvailability : public QObject
{
    Q_OBJECT

public:
    /// Looks at the session bus and at the display at once.
    explicit TrayAvailability(QObject* parent = nullptr);

    bool isAvailable() const;
    /// Called as the first tray icon is made: Qt picks the StatusNotifierItem road then if a host
    /// is there, else XEmbed, for the rest of the process, so from now on only that kind counts.
    void settleOnPresentKind();

signals:
    void availableChanged();

private:
    void reconsider();

    StatusNotifierHostPresence* m_statusNotifierHost = nullptr;
    XEmbedTrayPresence* m_xembedTray = nullptr;
    enum class Kind { either, statusNotifierItem, xembed };
    Kind m_kind = Kind::either;
    bool m_available = false;
};

} // namespace zelvix
