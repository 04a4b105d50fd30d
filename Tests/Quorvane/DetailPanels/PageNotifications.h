#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace zelvix::test {

/// Every change notification of a page model's own properties, counted from the moment it is
/// made.
class PageNotifications
{
public:
    explicit PageNotifications(QObject& model)
    {
        const QMetaObject& meta = *model.metaObject();
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            m_spies.emplace(QString::fromLatin1(property.name()),
                            std::make_unique<QSignalSpy>(&model, property.notifySignal()));
        }
    }

    /// The properties that notified, each once at most, in name order.
    QStringList fired() const
    {
        QStringList names;
        for (const auto& [name, spy] : m_spies) {
            EXPECT_LE(spy->count(), 1) << name.toStdString();
            if (spy->count() > 0)
                names << name;
        }
        return names;
    }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace zelvix::test
