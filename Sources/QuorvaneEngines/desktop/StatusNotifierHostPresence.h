#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

namespace zelvix {

/// Whether a StatusNotifierItem host is on the session bus now: the watcher name has an owner
/// and says a host registered with it. Follows the watcher coming, going and being replaced
/// and hosts registering and leaving, so a panel that starts after the application is seen.
/// Main thread.
class StatusNotifierHostPresence : public QObject
{
    Q_OBJECT

public:
    /// Asks the watcher at once (blocking), so that the first answer is the session's.
    explicit StatusNotifierHostPresence(QDBusConnection connection, QObject* parent = nullptr);

    bool isPresent() const { return m_present; }

signals:
    void presentChanged();

private slots:
    void askWatcher();

private:
    void answer(bool present);

    QDBusConnection m_connection;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_present = false;
    // Bumped by every question, so an answer overtaken by a later question is dropped.
    quint64 m_question = 0;
};

} // namespace zelvix
