#include "NetworkDetailViewModel.h"

#include "shared/BackgroundWork.h"
#include "details/NetworkDetailPresenter.h"
#include "network/NetworkLoopbackOverride.h"
#include "details/NetworkQualityTester.h"
#include "monitoring/SystemStats.h"
#include "texts/Text.h"


#include <arpa/inet.h>

namespace zelvix {
namespace {

bool isIPv4Literal(const QString& host)
{
    // Dotted quad only: never a name, an option or an IPv6 form.
    in_addr address{};
    return ::inet_pton(AF_INET, host.toLatin1().constData(), &address) == 1;
}

} // namespace

QString NetworkDetailSources::defaultPingTargetHost()
{
    // A public resolver answers pings from anywhere; tests and screenshots stay on loopback.
    return NetworkLoopbackOverride::isActive() ? QStringLiteral("127.0.0.1") : QStringLiteral("1.1.1.1");
}

NetworkDetailSources NetworkDetailSources::host()
{
    NetworkDetailSources sources;
    sources.networkInfo = [] { return SystemStats::networkInfo(); };
    sources.ping = [](const QString& host) { return SystemStats::pingLatency(host); };
    sources.listeningPorts = [] { return SystemStats::listeningPorts(); };
    sources.tester = &NetworkQualityTester::shared();
    sources.pingTargetHost = defaultPingTargetHost();
    return sources;
}

NetworkDetailViewModel::NetworkDetailViewModel(QObject* parent)
    : NetworkDetailViewModel(NetworkDetailSources::host(), parent)
{
}

NetworkDetailViewModel::NetworkDetailViewModel(NetworkDetailSources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources))
{
    if (m_sources.tester) {
        for (auto signal : {&NetworkQualityTester::isTestingChanged, &NetworkQualityTester::lastResultChanged,
                            &NetworkQualityTester::errorMessageChanged})
            connect(m_sources.tester, signal, this, &NetworkDetailViewModel::contentChanged);
    }
}

void NetworkDetailViewModel::setPortSearchQuery(const QString& query)
{
    if (query == m_portSearchQuery)
        return;
    m_portSearchQuery = query;
    emit contentChanged();
}

NetworkRates NetworkDetailViewModel::throughput(const DashboardNetworkItem& network) const
{
    const std::optional<NetworkThroughput> rates = network.optionalRecord();
    if (!rates)
        return {};
    return {true, NetworkDetailPresenter::rateText(rates->uploadBytesPerSecond),
            NetworkDetailPresenter::rateText(rates->downloadBytesPerSecond)};
}

void NetworkDetailViewModel::appear()
{
    refreshNetworkInfo();
    refreshPing();
    refreshPorts();
}

void NetworkDetailViewModel::refreshNetworkInfo()
{
    BackgroundWork::whenDone(BackgroundWork::run(m_sources.networkInfo), this,
                             [this](QFuture<NetworkInfo> finished) {
                                 if (finished.resultCount() == 0)
                                     return;
                                 m_networkInfo = finished.result();
                                 emit contentChanged();
                             });
}

void NetworkDetailViewModel::refreshPing()
{
    if (m_isPinging)
        return;
    m_isPinging = true;
    emit contentChanged();
    auto finish = [this](std::optional<double> latency) {
        m_pingMs = latency;
        m_isPinging = false;
        emit contentChanged();
    };
    if (!isIPv4Literal(m_sources.pingTargetHost)) {
        // Queued like a real answer, so the page sees the same order of changes.
        QMetaObject::invokeMethod(
            this, [finish] { finish(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    BackgroundWork::whenDone(m_sources.ping(m_sources.pingTargetHost), this,
                             [finish](QFuture<std::optional<double>> finished) {
                                 finish(finished.resultCount() > 0 ? finished.result() : std::nullopt);
                             });
}

void NetworkDetailViewModel::refreshPorts()
{
    if (m_isLoadingPorts)
        return;
    m_isLoadingPorts = true;
    emit contentChanged();
    BackgroundWork::whenDone(BackgroundWork::run(m_sources.listeningPorts), this,
                             [this](QFuture<std::vector<ListeningPortEntry>> finished) {
                                 m_ports = finished.resultCount() > 0 ? finished.result()
                                                                      : std::vector<ListeningPortEntry>();
                                 m_isLoadingPorts = false;
                                 emit contentChanged();
                             });
}

void NetworkDetailViewModel::runSpeedTest()
{
    if (m_sources.tester)
        m_sources.tester->runTest();
}

NetworkPageContent NetworkDetailViewModel::content() const
{
    namespace P = NetworkDetailPresenter;
    const bool fetched = m_networkInfo.has_value();
    const NetworkInfo info = m_networkInfo.value_or(NetworkInfo());
    const std::vector<ListeningPortEntry> matches = P::filteredPorts(m_ports, m_portSearchQuery);
    QList<NetworkPortRow> rows;
    for (std::size_t i = 0; i < matches.size() && i < std::size_t(P::visiblePortRows); ++i) {
        const ListeningPortEntry& entry = matches[i];
        rows.push_back({entry.id, QString::number(entry.port), entry.processName, entry.address, entry.protocolName});
    }
    NetworkPageContent c;
    c.localIP = P::infoValue(info.localIP, fetched);
    c.gateway = P::infoValue(info.gateway, fetched);
    c.dns = P::dnsText(info.dnsServers, fetched);
    c.pingText = P::pingText(m_pingMs);
    c.hasPing = m_pingMs.has_value();
    c.isPinging = m_isPinging;
    c.isLoadingPorts = m_isLoadingPorts;
    c.showsPortCount = !m_ports.empty();
    c.portCount = int(matches.size());
    c.portCountText = t("networkListeningPortsCount"_key, qint64(matches.size()));
    c.portRows = rows;
    if (const NetworkQualityTester* tester = m_sources.tester) {
        c.isTesting = tester->isTesting();
        if (const auto& result = tester->lastResult()) {
            c.hasResult = true;
            c.downloadText = P::mbpsText(result->downloadMbps);
            c.uploadText = P::mbpsText(result->uploadMbps);
            c.responsivenessText = P::responsivenessText(result->responsivenessRPM);
        }
        c.isAvailable = tester->isAvailable();
        // Without the tool the card says so from the start, with no button that can only fail.
        c.errorText = tester->isAvailable() ? tester->errorMessage().value_or(QString())
                                            : t("notAvailableOnThisSystem"_key);
    }
    return c;
}

} // namespace zelvix
