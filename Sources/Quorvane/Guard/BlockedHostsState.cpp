/*
 * Keeps a list of blocked hosts in step with a HostBlocker whose work runs in the background.
 * Loads, blocks and unblocks all become functions queued in m_pending. next() starts them one at a
 * time, and each completion handler applies its result on the object's side, then calls next()
 * again. m_names and m_addresses are therefore changed only between two pieces of background work.
 * The setters emit their signal only when the value really changes.
 */
#include "BlockedHostsState.h"

#include "shared/BackgroundWork.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix {
namespace {

// Turns a future into an optional, so callers need no error handling of their own. An invalid
// future, one without a result, or one that rethrows its task's exception gives nullopt. The count
// is checked first because result() needs a result to return.
template <typename T> std::optional<T> resultOf(QFuture<T> done)
{
    try {
        if (done.isValid() && done.resultCount() > 0)
            return done.result();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

BlockedHostsState::BlockedHostsState(QObject* parent) : QObject(parent) {}

QString BlockedHostsState::noPacketFilterMessage()
{
    return t("guardBlockNoPacketFilter"_key);
}

QString BlockedHostsState::notAuthorisedMessage()
{
    return t("guardBlockNotAuthorised"_key);
}

QString BlockedHostsState::title() const
{
    // Counts names and addresses together: two names and one address give 3.
    return t("guardBlockedHostsTitle"_key, platform::NumberFormat::integer(blockedHosts().size()));
}

void BlockedHostsState::setShowAddHostField(bool show)
{
    if (m_showAddHostField == show)
        return;
    m_showAddHostField = show;
    emit showAddHostFieldChanged();
}

void BlockedHostsState::setNewHostEntry(const QString& entry)
{
    if (m_newHostEntry == entry)
        return;
    m_newHostEntry = entry;
    emit newHostEntryChanged();
}

void BlockedHostsState::setConfiguration(QObject* configuration)
{
    if (m_configuration == configuration)
        return;
    m_configuration = configuration;
    emit configurationChanged();
}

void BlockedHostsState::setWorking(bool working)
{
    if (m_working == working)
        return;
    m_working = working;
    emit isWorkingChanged();
}

HostBlocker BlockedHostsState::blocker() const
{
    // A null pointer, a destroyed configuration and an object of another type all fail the cast
    // and fall back to this machine's environment.
    if (const auto* configuration = qobject_cast<const HostBlockerConfiguration*>(m_configuration.data()))
        return HostBlocker(configuration->environment());
    return HostBlocker(HostBlockerEnvironment::host());
}

void BlockedHostsState::enqueue(std::function<void()> start)
{
    // While something is running, the function only waits in the queue; the running job's next()
    // picks it up. Calling next() here as well would start two jobs at once.
    m_pending.append(std::move(start));
    if (!m_working)
        next();
}

void BlockedHostsState::next()
{
    if (m_pending.isEmpty()) {
        setWorking(false);
        return;
    }
    setWorking(true);
    // The function leaves the queue before it runs, so its own later call to next() finds the job
    // after it and not itself again. m_working stays true between jobs and drops only once the
    // queue is empty.
    m_pending.takeFirst()();
}

void BlockedHostsState::loadBlockedHosts()
{
    enqueue([this] {
        const HostBlocker blocker = this->blocker();
        BackgroundWork::whenDone(BackgroundWork::run([blocker] { return blocker.load(); }), this,
                                 [this](QFuture<HostBlocker::Contents> done) {
                                     if (const auto contents = resultOf(done)) {
                                         // An unreadable hosts file keeps the names shown.
                                         if (contents->hostNames)
                                             m_names = *contents->hostNames;
                                         m_addresses = contents->addresses;
                                         emit blockedHostsChanged();
                                     }
                                     // Reached after a failed load too; without it m_working would
                                     // stay true and later jobs would never start.
                                     next();
                                 });
    });
}

void BlockedHostsState::blockHost(const QString& entry)
{
    if (const auto host = BlockableHosts::accept(entry))
        change(*host, true);
}

void BlockedHostsState::unblockHost(const QString& host)
{
    if (const auto accepted = BlockableHosts::accept(host))
        change(*accepted, false);
}

void BlockedHostsState::change(const BlockableHost& host, bool blocking)
{
    enqueue([this, host, blocking] {
        // Composed when its turn comes, so the table keeps what the changes before it made.
        const HostBlocker blocker = this->blocker();
        // The background thread gets its own copies of the blocker, host and addresses and never
        // touches this object's members.
        const BlockedAddresses current = m_addresses;
        auto work = [blocker, host, current, blocking] {
            return blocking ? blocker.block(host, current) : blocker.unblock(host, current);
        };
        BackgroundWork::whenDone(BackgroundWork::run(std::move(work)), this,
                                 [this, host, blocking](QFuture<HostBlocker::Change> done) {
                                     // A run without a result becomes a default Change, so the
                                     // handler still carries on to next().
                                     const HostBlocker::Change change =
                                         resultOf(done).value_or(HostBlocker::Change{});
                                     if (change.outcome == HostBlocker::Change::Outcome::noPacketFilter)
                                         emit moduleMessage(noPacketFilterMessage());
                                     if (change.outcome == HostBlocker::Change::Outcome::notAuthorised)
                                         emit moduleMessage(notAuthorisedMessage());
                                     if (change.outcome == HostBlocker::Change::Outcome::done) {
                                         // A blocked name is appended here, while a blocked
                                         // address shows up through change.addresses. Unblocking
                                         // removes every equal copy of the text from the names.
                                         if (blocking && !host.isAddress())
                                             m_names.append(host.text);
                                         if (!blocking)
                                             m_names.removeAll(host.text);
                                         if (change.addresses)
                                             m_addresses = *change.addresses;
                                         emit blockedHostsChanged();
                                     }
                                     // Comes last, so that the next job copies the m_addresses
                                     // just stored.
                                     next();
                                 });
    });
}

void BlockedHostsState::addEntry()
{
    if (m_newHostEntry.isEmpty())
        return;
    // Goes before the clearing, because blockHost() is handed a reference to m_newHostEntry
    // itself. By the time it returns, an accepted host has been copied into the queued job.
    blockHost(m_newHostEntry);
    setNewHostEntry(QString());
    setShowAddHostField(false);
}

} // namespace zelvix
