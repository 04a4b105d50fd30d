#pragma once

#include <QDBusContext>
#include <QMutex>
#include <QObject>
#include <QStringList>

namespace zelvix::test {

/// A stand-in for the StatusNotifierWatcher a desktop's panel runs, with a host registered:
/// it records the items that register and answers the watcher's properties. Lives on its
/// own thread so the blocking calls Qt makes from the main thread are answered.
class FakeStatusNotifierWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    /// One registered item: where its properties are read.
    struct Item
    {
        QString service;
        QString path;
    };

    /// The items registered so far, in order.
    QList<Item> items() const;

    /// The watcher's list: each item as "service/path".
    QStringList registeredItems() const;
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    /// `serviceOrPath` is the item's bus name, or its object path on the caller's connection.
    void RegisterStatusNotifierItem(const QString& serviceOrPath);
    void RegisterStatusNotifierHost(const QString& service);

private:
    mutable QMutex m_mutex;
    QList<Item> m_items;
};

} // namespace zelvix::test
