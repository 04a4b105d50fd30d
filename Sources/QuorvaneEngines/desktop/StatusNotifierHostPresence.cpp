/*
 * Tracks over D-Bus whether a status notifier host is registered, and signals when that changes.
 * The constructor subscribes to changes and then asks once, blocking; later events each trigger an
 * asynchronous question. Those later replies go through `answer`, which emits only when the value
 * differs from the stored one.
 */
#include "desktop/StatusNotifierHostPresence.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace zelvix {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

QDBusMessage hostQuestion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    // The same string serves as the service name and as the interface that owns the property.
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    // A watcher that the bus could start on demand is the desktop's business, not ours.
    get.setAutoStartService(false);
    return get;
}

bool saysRegistered(const QDBusMessage& reply)
{
    // An error reply, such as the one for an absent watcher, counts as no host. `Get` wraps the
    // property value in a variant, hence the extra unwrapping.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

} // namespace

StatusNotifierHostPresence::StatusNotifierHostPresence(QDBusConnection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection))
{
    // Without a bus connection nothing is subscribed and the presence stays false.
    if (!m_connection.isConnected())
        return;
    m_watcher = new QDBusServiceWatcher(kWatcher, m_connection, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &StatusNotifierHostPresence::askWatcher);
    // Either signal may leave another host or none: ask rather than count.
    for (const char* name : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_connection.connect(kWatcher, kPath, kWatcher, QString::fromLatin1(name), this, SLOT(askWatcher()));
    // Runs after subscribing, so a change that happens during the call still triggers a new
    // question.
    m_present = saysRegistered(m_connection.call(hostQuestion(), QDBus::Block));
}

void StatusNotifierHostPresence::askWatcher()
{
    const quint64 question = ++m_question;
    auto* pending = new QDBusPendingCallWatcher(m_connection.asyncCall(hostQuestion()), this);
    // If question 2 is sent before the reply to question 1 arrives, `m_question` is already 2 and
    // reply 1 is ignored.
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, question](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (question == m_question)
            answer(saysRegistered(call->reply()));
    });
}

void StatusNotifierHostPresence::answer(bool present)
{
    if (present == m_present)
        return;
    m_present = present;
    emit presentChanged();
}

} // namespace zelvix
