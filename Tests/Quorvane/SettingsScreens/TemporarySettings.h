#pragma once

#include "preferences/Settings.h"
#include "UserDefaults.h"

#include <QTemporaryDir>

#include <memory>

namespace zelvix::test {

/// A settings store of its own over a defaults file in a temporary folder.
class TemporarySettings
{
public:
    TemporarySettings()
        : m_defaults(std::make_unique<platform::UserDefaults>(
              QStringLiteral("com.zelvix.app"), m_folder.path() + QStringLiteral("/app.plist"))),
          m_settings(std::make_unique<Settings>(*m_defaults))
    {
    }

    Settings& settings() { return *m_settings; }
    platform::UserDefaults& defaults() { return *m_defaults; }
    /// What a fresh read of the file holds under `key`.
    QVariant stored(const QString& key) const
    {
        return platform::UserDefaults(QStringLiteral("com.zelvix.app"),
                                      m_folder.path() + QStringLiteral("/app.plist"))
            .object(key);
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<platform::UserDefaults> m_defaults;
    std::unique_ptr<Settings> m_settings;
};

} // namespace zelvix::test
