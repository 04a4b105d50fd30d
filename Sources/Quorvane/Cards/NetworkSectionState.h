#pragma once

#include "DashboardNetworkItem.h"
#include "dashboard/MetricHistory.h"
#include "monitoring/NetworkThroughput.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

namespace platform {
class NetworkInterfaceReader;
}

/// The network tile's own view state (QML `NetworkSectionState`): the recent download and
/// upload rates it was handed (24 samples each, separate from the dashboard state's
/// network history), the active interface's name, looked up once per appearance, and the
/// texts and sparkline values drawn from them. Main thread.
class NetworkSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The latest rates as the dashboard state publishes them; not `available` until the
    /// collector has two samples to compare.
    Q_PROPERTY(zelvix::DashboardNetworkItem network READ network WRITE setNetwork NOTIFY networkChanged)
    Q_PROPERTY(bool hasRates READ hasRates NOTIFY networkChanged)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY networkChanged)
    Q_PROPERTY(QString uploadText READ uploadText NOTIFY networkChanged)
    /// The histories scaled for the sparklines (floor 50,000 bytes per second).
    Q_PROPERTY(QList<double> downloadLine READ downloadLine NOTIFY historiesChanged)
    Q_PROPERTY(QList<double> uploadLine READ uploadLine NOTIFY historiesChanged)
    /// The active interface's name, empty when there is none.
    Q_PROPERTY(QString interfaceName READ interfaceName NOTIFY interfaceNameChanged)
    /// While held (the dashboard holds its figures beside an open page) the tile keeps what it
    /// shows and records nothing; released, it takes the latest rates it was handed meanwhile.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    static constexpr int historyCapacity = 24;

    explicit NetworkSectionState(QObject* parent = nullptr);
    /// Reads interfaces from `reader` (which must outlive this object).
    explicit NetworkSectionState(platform::NetworkInterfaceReader& reader, QObject* parent = nullptr);

    DashboardNetworkItem network() const { return DashboardNetworkItem(m_network); }
    /// An available value that differs from the last one records its download rate, then its
    /// upload rate; an equal value or a change to unavailable records nothing.
    void setNetwork(const DashboardNetworkItem& value) { setThroughput(value.optionalRecord()); }
    void setThroughput(const std::optional<NetworkThroughput>& value);

    bool hasRates() const { return m_network.has_value(); }
    QString downloadText() const;
    QString uploadText() const;
    QList<double> downloadLine() const;
    QList<double> uploadLine() const;
    QString interfaceName() const { return m_interfaceName.value_or(QString()); }
    bool held() const { return m_held; }
    void setHeld(bool held);

    const MetricHistory& downloadHistory() const { return m_downloadHistory; }
    const MetricHistory& uploadHistory() const { return m_uploadHistory; }

    /// The section came on screen: looks the active interface up again.
    Q_INVOKABLE void appear();

signals:
    void networkChanged();
    void historiesChanged();
    void interfaceNameChanged();
    void heldChanged();

private:
    platform::NetworkInterfaceReader& m_reader;
    std::optional<NetworkThroughput> m_network;
    MetricHistory m_downloadHistory{historyCapacity};
    MetricHistory m_uploadHistory{historyCapacity};
    std::optional<QString> m_interfaceName;
    bool m_held = false;
    /// The latest value handed over while held, if any.
    std::optional<std::optional<NetworkThroughput>> m_heldValue;
};

} // namespace zelvix
