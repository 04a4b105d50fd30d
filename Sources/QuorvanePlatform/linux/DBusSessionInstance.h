#pragma once

#include "SessionInstance.h"

#include <QDBusConnection>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// The session's copy as a unique well-known name on the session bus, the way freedesktop
/// applications are activated: the holder serves org.freedesktop.Application at the path made
/// from the name, and a later launch calls its Activate. The bus hands the name to exactly one
/// of two launches racing for it, and frees it when the holder ends, however it ends.
class DBusSessionInstance final : public SessionInstance
{
    Q_OBJECT

public:
    /// The application's name ("com.zelvix.Zelvix", its desktop entry's) and path.
    static const QString applicationName;
    static QString objectPath(const QString& name);

    /// `connection`: normally the session bus; tests pass a private one.
    DBusSessionInstance(QDBusConnection connection, QString name, QObject* parent = nullptr);
    ~DBusSessionInstance() override;

    Role claim() override;
    bool activatePrimary() override;
    bool release() override;

private:
    QDBusConnection m_connection;
    QString m_name;
    std::optional<Role> m_role;
    QObject* m_served = nullptr;
};

} // namespace zelvix::platform
