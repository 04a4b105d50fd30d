/*
 * Turns notification requests into D-Bus calls to the desktop's notification server and routes the
 * server's signals back to the delegate. Requests wait in a queue until the server has answered
 * which capabilities it has, because that decides whether bodies are escaped; send() then makes a
 * record and the Notify call. The server's number arrives later, in the reply, and signals are
 * matched to records by it. As replies come asynchronously, each send stamps its record with a new
 * generation, and a withdrawal made before the number is known is carried out when the reply
 * arrives.
 */
#include "alerts/FreedesktopNotificationCenter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUuid>

namespace zelvix {
namespace {

const QString kAppName = QStringLiteral("Zelvix");
// Passed as the expiry time of Notify, where -1 leaves the duration to the server.
constexpr int kServerDefaultTimeout = -1;

QDBusMessage method(const char* name)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(FreedesktopNotificationCenter::service),
                                          QString::fromLatin1(FreedesktopNotificationCenter::path),
                                          QString::fromLatin1(FreedesktopNotificationCenter::interface),
                                          QString::fromLatin1(name));
}

} // namespace

QString NotificationRequest::makeIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

NotificationCenter& NotificationCenter::current()
{
    // Created on first use and never deleted, so the reference stays valid until the process ends
    // and the destructor does not run at exit.
    static auto* center = new FreedesktopNotificationCenter(QDBusConnection::sessionBus());
    return *center;
}

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QDBusConnection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection))
{
    const QString name = QString::fromLatin1(service);
    const QString objectPath = QString::fromLatin1(path);
    const QString iface = QString::fromLatin1(interface);
    // The slots are bound by signature strings. Renaming one or changing its parameters still
    // compiles, and the signal is then lost at run time.
    m_connection.connect(name, objectPath, iface, QStringLiteral("ActionInvoked"), this,
                         SLOT(onActionInvoked(uint, QString)));
    m_connection.connect(name, objectPath, iface, QStringLiteral("NotificationClosed"), this,
                         SLOT(onNotificationClosed(uint, uint)));
}

FreedesktopNotificationCenter::~FreedesktopNotificationCenter()
{
    const QString name = QString::fromLatin1(service);
    const QString objectPath = QString::fromLatin1(path);
    const QString iface = QString::fromLatin1(interface);
    m_connection.disconnect(name, objectPath, iface, QStringLiteral("ActionInvoked"), this,
                            SLOT(onActionInvoked(uint, QString)));
    m_connection.disconnect(name, objectPath, iface, QStringLiteral("NotificationClosed"), this,
                            SLOT(onNotificationClosed(uint, uint)));
}

void FreedesktopNotificationCenter::setNotificationCategories(
    const std::vector<NotificationCategory>& categories)
{
    // Read when a request is sent: requests still waiting get the new buttons, notifications
    // already sent keep the old ones.
    m_categories = categories;
}

QStringList FreedesktopNotificationCenter::actionsFor(const QString& categoryIdentifier) const
{
    QStringList pairs;
    if (categoryIdentifier.isEmpty())
        return pairs;
    // Notify takes one flat list in which identifiers and titles alternate, so two buttons give
    // four strings. The first category with the identifier is used; an unknown one gives no
    // buttons.
    for (const auto& category : m_categories) {
        if (category.identifier != categoryIdentifier)
            continue;
        // The desktop has no mark for a destructive button; the title says what it does.
        for (const auto& action : category.actions)
            pairs << action.identifier << action.title;
        break;
    }
    return pairs;
}

void FreedesktopNotificationCenter::add(const NotificationRequest& request, Completion completion)
{
    if (m_capabilitiesState == Capabilities::known) {
        send(request, std::move(completion));
        return;
    }
    // Queued before the state is checked, so requests made while the question is open share the
    // one outstanding call.
    m_waiting.push_back({request, std::move(completion)});
    if (m_capabilitiesState == Capabilities::asking)
        return;
    m_capabilitiesState = Capabilities::asking;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(method("GetCapabilities")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        // An error is passed on as an empty list, which onCapabilities() treats as no answer.
        const QDBusPendingReply<QStringList> reply = *call;
        onCapabilities(reply.isValid() ? reply.value() : QStringList());
    });
}

void FreedesktopNotificationCenter::onCapabilities(const QStringList& capabilities)
{
    m_bodyMarkup = capabilities.contains(QStringLiteral("body-markup"));
    // Without an answer nobody is listening yet; ask again with the next request.
    m_capabilitiesState = capabilities.isEmpty() ? Capabilities::unknown : Capabilities::known;
    // The queue is moved to a local first, so the loop runs over a container no other method
    // touches. The requests go out in order even when no answer came, then with unescaped bodies.
    std::deque<Pending> waiting;
    waiting.swap(m_waiting);
    for (auto& pending : waiting)
        send(pending.request, std::move(pending.completion));
}

void FreedesktopNotificationCenter::send(const NotificationRequest& request, Completion completion)
{
    const NotificationContent& content = request.content;
    QVariantMap hints;
    if (content.sound == NotificationSound::none)
        hints.insert(QStringLiteral("suppress-sound"), true);
    else
        hints.insert(QStringLiteral("sound-name"), QString::fromLatin1(defaultSoundName));

    // Zero asks for a new notification; a number the server gave earlier makes it replace that one
    // on screen.
    uint replaces = 0;
    auto& entry = m_delivered[request.identifier];
    if (entry.serverId && !entry.withdrawn)
        replaces = *entry.serverId;
    entry.request = request;
    entry.withdrawn = false;
    // Marks this send as the latest for the identifier, so the reply to an earlier one can be told
    // apart.
    entry.generation = ++m_generation;
    if (!replaces)
        entry.serverId.reset();

    // The arguments are positional and their C++ types form the D-Bus signature, so neither order
    // nor types may change. Only the body is escaped, and only for servers that read markup;
    // elsewhere the escapes would show as text.
    QDBusMessage call = method("Notify");
    call << kAppName << replaces << QString() << content.title
         << (m_bodyMarkup ? content.body.toHtmlEscaped() : content.body)
         << actionsFor(content.categoryIdentifier) << hints << kServerDefaultTimeout;

    // Copied for the lambda, because the record may be changed or erased before the reply comes.
    const QString identifier = request.identifier;
    const quint64 generation = entry.generation;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, identifier, generation, completion = std::move(completion)](QDBusPendingCallWatcher* pending) {
            pending->deleteLater();
            const QDBusPendingReply<uint> reply = *pending;
            auto it = m_delivered.find(identifier);
            // If one identifier is sent as generation 1 and again as 2, only the reply to 2 may
            // alter the record.
            const bool current = it != m_delivered.end() && it->second.generation == generation;
            if (reply.isError()) {
                if (current)
                    m_delivered.erase(it);
                if (completion)
                    completion(reply.error().message());
                return;
            }
            if (current) {
                it->second.serverId = reply.value();
                // Withdrawn while it had no number: only now can the server be told to close it.
                // The completion below still reports success, since the server took the
                // notification.
                if (it->second.withdrawn) {
                    close(reply.value());
                    m_delivered.erase(it);
                }
            }
            if (completion)
                completion(std::nullopt);
        });
}

void FreedesktopNotificationCenter::removeDeliveredNotifications(const QStringList& identifiers)
{
    for (const QString& identifier : identifiers) {
        // The queue may hold several requests with this identifier, so it is searched to its end.
        // They were never sent, so there is nothing to close.
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            if (it->request.identifier == identifier) {
                if (it->completion)
                    it->completion(QStringLiteral("withdrawn before it was shown"));
                it = m_waiting.erase(it);
            } else {
                ++it;
            }
        }
        auto it = m_delivered.find(identifier);
        if (it == m_delivered.end())
            continue;
        if (it->second.serverId) {
            // The record goes at once, without waiting for the server. The closing signal that
            // follows finds no match and is ignored.
            close(*it->second.serverId);
            m_delivered.erase(it);
        } else {
            it->second.withdrawn = true; // closed as soon as the server names it
        }
    }
}

void FreedesktopNotificationCenter::close(uint serverId)
{
    QDBusMessage call = method("CloseNotification");
    call << serverId;
    // Sent without waiting for an answer, so a failure to close goes unnoticed.
    m_connection.call(call, QDBus::NoBlock);
}

void FreedesktopNotificationCenter::getAuthorizationStatus(
    std::function<void(NotificationAuthorizationStatus)> answer)
{
    // Any error, including no server on the bus, counts as denied. The answer comes
    // asynchronously, and not at all if this object is destroyed first.
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(method("GetServerInformation")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answer = std::move(answer)](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                // Nothing asks the user here: a running notification server shows what we send.
                answer(call->isError() ? NotificationAuthorizationStatus::denied
                                       : NotificationAuthorizationStatus::authorized);
            });
}

QStringList FreedesktopNotificationCenter::deliveredIdentifiers() const
{
    QStringList identifiers;
    // Notifications whose Notify reply is still outstanding have no number yet and are left out.
    for (const auto& [identifier, entry] : m_delivered)
        if (entry.serverId && !entry.withdrawn)
            identifiers << identifier;
    return identifiers;
}

std::map<QString, FreedesktopNotificationCenter::Delivered>::iterator
FreedesktopNotificationCenter::findByServerId(uint id)
{
    // Records are keyed by request identifier, hence the linear search. One without a number
    // equals no id and is passed over.
    for (auto it = m_delivered.begin(); it != m_delivered.end(); ++it)
        if (it->second.serverId == id)
            return it;
    return m_delivered.end();
}

void FreedesktopNotificationCenter::onActionInvoked(uint id, const QString& actionKey)
{
    auto it = findByServerId(id);
    if (it == m_delivered.end() || it->second.withdrawn)
        return; // another application's notification
    // The signal carries only a number and an action key, so the rest comes from the stored
    // request. The record stays until the server reports the notification closed.
    NotificationResponse response;
    response.requestIdentifier = it->first;
    response.categoryIdentifier = it->second.request.content.categoryIdentifier;
    response.userInfo = it->second.request.content.userInfo;
    response.actionIdentifier = actionKey;
    if (m_delegate)
        m_delegate->didReceive(response, [] {});
}

void FreedesktopNotificationCenter::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason); // expired, dismissed or closed: it is off the screen either way
    // Once the record is gone, a later request with the same identifier opens a new notification
    // instead of replacing one.
    auto it = findByServerId(id);
    if (it != m_delivered.end())
        m_delivered.erase(it);
}

} // namespace zelvix
