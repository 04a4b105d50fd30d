#pragma once

#include "BlockedAddresses.h"
#include "guard/HostBlocker.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zelvix {

/// Where a blocked-hosts list runs (QML type `HostBlockerConfiguration`, made in C++ only):
/// tests and screenshots hand one to the hub; without one a list works on this machine.
class HostBlockerConfiguration : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")

public:
    explicit HostBlockerConfiguration(HostBlockerEnvironment environment, QObject* parent = nullptr)
        : QObject(parent), m_environment(std::move(environment))
    {
    }
    const HostBlockerEnvironment& environment() const { return m_environment; }

private:
    HostBlockerEnvironment m_environment;
};

/// The blocked-hosts part of the network section (QML type `BlockedHostsState`, one per
/// section, so it starts afresh on every visit): the list with its add row, and the block,
/// unblock and load. The load and every administrator command run on the thread pool, one at
/// a time in the order asked for, so the screen keeps drawing while the authorisation dialog
/// is open; results are applied only while this list exists. The list shows the hosts-file
/// names (file order, then those blocked since) followed by the packet filter's addresses.
/// Nothing is shown for a cancelled authorisation or a failing command; two messages go out as
/// `moduleMessage`: that there is no packet filter for an address, and that no administrator
/// rights could be had (no polkit agent, or not authorised).
/// Main thread.
class BlockedHostsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList blockedHosts READ blockedHosts NOTIFY blockedHostsChanged)
    /// "Czarna Lista IP / Domen (3)".
    Q_PROPERTY(QString title READ title NOTIFY blockedHostsChanged)
    Q_PROPERTY(
        bool showAddHostField READ showAddHostField WRITE setShowAddHostField NOTIFY showAddHostFieldChanged)
    Q_PROPERTY(QString newHostEntry READ newHostEntry WRITE setNewHostEntry NOTIFY newHostEntryChanged)
    /// A `HostBlockerConfiguration`; none means this machine. Set before the first call.
    Q_PROPERTY(QObject* configuration READ configuration WRITE setConfiguration NOTIFY configurationChanged)
    /// A load or a command is under way or waiting.
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)

public:
    /// The two messages, in the interface language of the moment they go out.
    static QString noPacketFilterMessage();
    static QString notAuthorisedMessage();

    explicit BlockedHostsState(QObject* parent = nullptr);

    QStringList blockedHosts() const { return m_names + m_addresses.all(); }
    QString title() const;
    bool showAddHostField() const { return m_showAddHostField; }
    void setShowAddHostField(bool show);
    QString newHostEntry() const { return m_newHostEntry; }
    void setNewHostEntry(const QString& entry);
    QObject* configuration() const { return m_configuration; }
    void setConfiguration(QObject* configuration);
    bool isWorking() const { return m_working; }

    /// Re-reads the list (the hosts file and this boot's address record).
    Q_INVOKABLE void loadBlockedHosts();
    /// Blocks the entry when, trimmed, it is an accepted host; nothing runs otherwise.
    Q_INVOKABLE void blockHost(const QString& entry);
    /// Unblocks a listed host. Hosts come from a file others can write, so the host must
    /// pass the same check as a block; nothing runs otherwise.
    Q_INVOKABLE void unblockHost(const QString& host);
    /// The add row's button: nothing for an empty field; otherwise blocks its text and
    /// closes and empties the row, whatever comes of it.
    Q_INVOKABLE void addEntry();
    Q_INVOKABLE void toggleAddHostField() { setShowAddHostField(!m_showAddHostField); }

signals:
    void blockedHostsChanged();
    void showAddHostFieldChanged();
    void newHostEntryChanged();
    void configurationChanged();
    void isWorkingChanged();
    /// A text for the security module's alert.
    void moduleMessage(const QString& text);

private:
    HostBlocker blocker() const;
    /// Queues `start`, which must end by calling `next()`.
    void enqueue(std::function<void()> start);
    void next();
    void setWorking(bool working);
    void change(const BlockableHost& host, bool blocking);

    QStringList m_names;
    BlockedAddresses m_addresses;
    bool m_showAddHostField = false;
    QString m_newHostEntry;
    QPointer<QObject> m_configuration;
    QList<std::function<void()>> m_pending;
    bool m_working = false;
};

} // namespace zelvix
