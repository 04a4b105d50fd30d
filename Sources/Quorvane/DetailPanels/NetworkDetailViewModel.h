#pragma once

#include "DashboardNetworkItem.h"
#include "monitoring/ListeningPortEntry.h"
#include "monitoring/NetworkInfo.h"
#include "NetworkPageContent.h"

#include <QFuture>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

class NetworkQualityTester;

/// Where the network page takes what it fetches.
struct NetworkDetailSources
{
    /// Address, gateway and resolvers. Blocking.
    std::function<NetworkInfo()> networkInfo;
    /// One ping of the host, measured off the main thread.
    std::function<QFuture<std::optional<double>>(const QString& host)> ping;
    /// The listening sockets by port. Blocking.
    std::function<std::vector<ListeningPortEntry>()> listeningPorts;
    NetworkQualityTester* tester = nullptr;
    /// The host the ping row measures; only an IPv4 literal is pinged.
    QString pingTargetHost;

    /// A public resolver, or 127.0.0.1 while the loopback-only switch is on.
    static QString defaultPingTargetHost();
    /// This machine's collectors and the shared tester.
    static NetworkDetailSources host();
};

/// The state of one network page: the configuration, the ping, the listening sockets with
/// their search, and the shared quality tester's outcome. Fetches run off the main thread and
/// are dropped if the page has gone. Main thread.
class NetworkDetailViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::NetworkPageContent content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString portSearchQuery READ portSearchQuery WRITE setPortSearchQuery NOTIFY contentChanged)

public:
    explicit NetworkDetailViewModel(QObject* parent = nullptr);
    NetworkDetailViewModel(NetworkDetailSources sources, QObject* parent = nullptr);

    NetworkPageContent content() const;
    QString portSearchQuery() const { return m_portSearchQuery; }
    void setPortSearchQuery(const QString& query);

    /// The throughput cards of a dashboard network value; without a sample `hasRates` is false.
    Q_INVOKABLE zelvix::NetworkRates throughput(const zelvix::DashboardNetworkItem& network) const;

    /// The page came on screen: configuration, ping and sockets, in that order.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void refreshNetworkInfo();
    Q_INVOKABLE void refreshPing();
    Q_INVOKABLE void refreshPorts();
    Q_INVOKABLE void runSpeedTest();

    bool isPinging() const { return m_isPinging; }
    bool isLoadingPorts() const { return m_isLoadingPorts; }
    const std::optional<double>& pingMs() const { return m_pingMs; }
    const std::optional<NetworkInfo>& networkInfo() const { return m_networkInfo; }
    const std::vector<ListeningPortEntry>& ports() const { return m_ports; }

signals:
    void contentChanged();

private:
    NetworkDetailSources m_sources;
    std::optional<NetworkInfo> m_networkInfo;
    std::optional<double> m_pingMs;
    bool m_isPinging = false;
    std::vector<ListeningPortEntry> m_ports;
    bool m_isLoadingPorts = false;
    QString m_portSearchQuery;
};

} // namespace zelvix
