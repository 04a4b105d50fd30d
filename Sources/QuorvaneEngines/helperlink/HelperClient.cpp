#include "helperlink/HelperClient.h"

#include "shared/BackgroundWork.h"
#include "helperlink/HelperAuthorizationNotice.h"
#include "HelperInstallation.h"
#include "HelperSystemLocations.h"
#include "texts/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zelvix {

using Method = HelperProtocol::Method;

HelperClient& HelperClient::shared()
{
    static HelperClient* client = [] {
        HelperClientConfiguration configuration;
        configuration.authorizationWaitNotice =
            HelperAuthorizationNotice::through(NotificationCenter::current());
        return new HelperClient(std::move(configuration));
    }();
    return *client;
}

HelperClient::HelperClient(HelperClientConfiguration configuration)
    : m_configuration(std::move(configuration))
{
    m_threads.setMaxThreadCount(4);
}

HelperClient::~HelperClient()
{
    m_threads.waitForDone();
}

bool HelperClient::hasConnection() const
{
    return m_connectionOpen.load();
}

HelperResponse HelperClient::exchange(Method method, const QStringList& arguments)
{
    const auto now = HelperChannel::Clock::now();
    const bool changing = method != Method::helperVersion;
    const auto deadline =
        now + (changing ? m_configuration.authorizationTimeout : m_configuration.callTimeout);
    HelperChannel::LongWait longWait;
    if (changing)
        longWait = {now + m_configuration.authorizationNoticeDelay, m_configuration.authorizationWaitNotice};
    std::unique_lock lock(m_callMutex, std::defer_lock);
    if (!lock.try_lock_until(deadline))
        throw HelperClientError::connectionFailed();
    // A connection for this call alone: one held between calls would keep one of the
    // daemon's slots for this user taken, and the daemon closes an idle one anyway.
    auto channel = HelperChannel::open(m_configuration);
    if (!channel)
        throw HelperClientError::connectionFailed();
    m_connectionOpen = true;
    // The call states that it reads the failures' sentences. A daemon of an earlier release
    // refuses a request that says so by closing the connection unanswered, so the daemon is
    // asked first by the version query, which changes nothing and may be asked again: only a
    // daemon that answered it is sent the call in this form, and one that closed on it is sent
    // the call in the first form, on a connection of its own.
    std::optional<HelperResponse> response;
    const bool versionCall = method == Method::helperVersion;
    const auto asked = channel->call(Method::helperVersion, {}, deadline, {}, HelperWire::currentRevision);
    if (asked && versionCall) {
        response = asked;
    } else if (asked) {
        response = channel->call(method, arguments, deadline, longWait, HelperWire::currentRevision);
    } else if (channel->closedUnanswered()) {
        channel = HelperChannel::open(m_configuration);
        if (channel)
            response = channel->call(method, arguments, deadline, longWait, HelperWire::textRevision);
    }
    m_connectionOpen = false;
    if (!response)
        throw HelperClientError::connectionFailed();
    return *response;
}

void HelperClient::perform(Method method, const QStringList& arguments, LocalizedKey defaultFailureText)
{
    const HelperResponse response = exchange(method, arguments);
    if (!response.success)
        throw HelperClientError::answered(response, t(defaultFailureText));
}

QFuture<void> HelperClient::purgeMemory()
{
    return BackgroundWork::runOn(
        m_threads, [this] { perform(Method::purgeMemory, {}, "errorPurgeFailed"_key); });
}

QFuture<void> HelperClient::reindexVolume(const QString& volumePath)
{
    return BackgroundWork::runOn(m_threads, [this, volumePath] {
        perform(Method::reindexVolume, {volumePath}, "errorReindexFailed"_key);
    });
}

QFuture<void> HelperClient::flushDNSCache()
{
    return BackgroundWork::runOn(
        m_threads, [this] { perform(Method::flushDNSCache, {}, "errorFlushDNSFailed"_key); });
}

QFuture<void> HelperClient::request(Method method, QStringList arguments)
{
    return BackgroundWork::runOn(m_threads, [this, method, arguments = std::move(arguments)] {
        perform(method, arguments, "errorHelperConnectionFailed"_key);
    });
}

QFuture<bool> HelperClient::isHelperStale()
{
    return BackgroundWork::runOn(m_threads, [this] {
        try {
            return *exchange(Method::helperVersion, {}).version != HelperProtocolVersion::current;
        } catch (const HelperClientError&) {
            return false;
        }
    });
}

std::optional<HelperClient::EmbeddedResources>
HelperClient::embeddedHelperResources(const QString& resourcesFolder)
{
    const QString resources =
        resourcesFolder.isEmpty()
            ? QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"))
            : resourcesFolder;
    const QString folder = resources + QStringLiteral("/Helper/");
    const QString helper = folder + ZelvixIdentifiers::helperMachServiceName;
    const QString plist = helper + QStringLiteral(".plist");
    if (!QFileInfo(helper).isFile() || !QFileInfo(plist).isFile())
        return std::nullopt;
    // The service manager's units travel beside the property list; without them there is
    // nothing that could start the daemon, and without the policy it would refuse everything.
    for (const QString& name : {HelperSystemLocations::socketUnitName, HelperSystemLocations::serviceUnitName,
                                QFileInfo(HelperInstallation::policyPath).fileName()})
        if (!QFileInfo(folder + name).isFile())
            return std::nullopt;
    return EmbeddedResources{helper, plist};
}

} // namespace zelvix
