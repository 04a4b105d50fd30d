/*
 * Holds the network tile's current throughput, its download and upload histories and the active
 * interface's name, and signals changes to them. Samples enter through setThroughput(), which sets
 * them aside while the state is held; setHeld(false) then replays the last one. The interface name
 * is read only when appear() is called.
 */
#include "NetworkSectionState.h"

#include "cards/NetworkSectionPresenter.h"
#include "preferences/Settings.h"

#include <utility>

namespace zelvix {
NetworkSectionState::NetworkSectionState(QObject* parent)
    : NetworkSectionState(platform::NetworkInterfaceReader::system(), parent)
{
}

NetworkSectionState::NetworkSectionState(platform::NetworkInterfaceReader& reader, QObject* parent)
    : QObject(parent), m_reader(reader)
{
    // The rates name their units in the interface language.
    connect(&Settings::shared(), &Settings::languageChanged, this, &NetworkSectionState::networkChanged);
}

void NetworkSectionState::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    emit heldChanged();
    // The flag must be cleared before this call, or the value would just be set aside again. The
    // exchange empties the slot, so a later release can't replay it.
    if (!held && m_heldValue)
        setThroughput(*std::exchange(m_heldValue, std::nullopt));
}

void NetworkSectionState::setThroughput(const std::optional<NetworkThroughput>& value)
{
    // Each new value replaces the one before, so samples overtaken during a hold never reach the
    // histories.
    if (m_held) {
        m_heldValue = value;
        return;
    }
    // A value equal to the current one adds no history point and emits nothing.
    if (value == m_network)
        return;
    m_network = value;
    // An absent value clears the rates but leaves the histories as they are. Recording comes
    // before the signals, so their handlers already see the new samples.
    if (value) {
        m_downloadHistory.record(value->downloadBytesPerSecond);
        m_uploadHistory.record(value->uploadBytesPerSecond);
    }
    emit networkChanged();
    if (value)
        emit historiesChanged();
}

QString NetworkSectionState::downloadText() const
{
    return m_network ? NetworkSectionPresenter::rateText(m_network->downloadBytesPerSecond) : QString();
}

QString NetworkSectionState::uploadText() const
{
    return m_network ? NetworkSectionPresenter::rateText(m_network->uploadBytesPerSecond) : QString();
}

QList<double> NetworkSectionState::downloadLine() const
{
    return NetworkSectionPresenter::normalized(m_downloadHistory.samples(), NetworkSectionPresenter::sparklineFloor);
}

QList<double> NetworkSectionState::uploadLine() const
{
    return NetworkSectionPresenter::normalized(m_uploadHistory.samples(), NetworkSectionPresenter::sparklineFloor);
}

void NetworkSectionState::appear()
{
    // Compared as optionals, so losing the interface counts as a change too.
    const std::optional<QString> name = NetworkSectionPresenter::activeInterfaceName(m_reader);
    if (name == m_interfaceName)
        return;
    m_interfaceName = name;
    emit interfaceNameChanged();
}

} // namespace zelvix
