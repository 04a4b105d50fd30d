#pragma once

#include "ApplicationPinger.h"

#include <QDBusConnection>

#include <chrono>

namespace zelvix::platform {

/// `org.freedesktop.DBus.Peer.Ping` to the application's bus name at "/". Any reply, an
/// error reply included, counts as an answer; only silence does not. A request still
/// unanswered after `giveUpAfter` is dropped without an answer.
class DBusPeerPinger final : public ApplicationPinger
{
public:
    explicit DBusPeerPinger(QDBusConnection connection = QDBusConnection::sessionBus(),
                            std::chrono::milliseconds giveUpAfter = std::chrono::seconds(20));
    void ping(const QString& busName, std::function<void()> answered) override;
    bool answersWithin(const QString& busName, std::chrono::milliseconds timeout) override;

    static ApplicationPinger& system();

private:
    QDBusConnection m_connection;
    std::chrono::milliseconds m_giveUpAfter;
};

} // namespace zelvix::platform
