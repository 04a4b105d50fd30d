#include "FakeStatusNotifierWatcher.h"

#include <QDBusMessage>
#include <QMutexLocker>

namespace zelvix::test {

QList<FakeStatusNotifierWatcher::Item> FakeStatusNotifierWatcher::items() const
{
    QMutexLocker lock(&m_mutex);
    return m_items;
}

QStringList FakeStatusNotifierWatcher::registeredItems() const
{
    QStringList result;
    for (const Item& item : items())
        result.append(item.service + item.path);
    return result;
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath)
{
    const Item item = serviceOrPath.startsWith(QLatin1Char('/'))
                          ? Item{message().service(), serviceOrPath}
                          : Item{serviceOrPath, QStringLiteral("/StatusNotifierItem")};
    QMutexLocker lock(&m_mutex);
    m_items.append(item);
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierHost(const QString&) {}

} // namespace zelvix::test
