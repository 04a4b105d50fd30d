#include "XdgBaseFolders.h"

#include <QDir>

namespace zelvix::platform {

namespace {

struct Known
{
    XdgBaseFolder folder;
    const char* variable;
    const char* fallback;
};

constexpr Known kKnown[] = {
    {XdgBaseFolder::config, "XDG_CONFIG_HOME", ".config"},
    {XdgBaseFolder::cache, "XDG_CACHE_HOME", ".cache"},
    {XdgBaseFolder::data, "XDG_DATA_HOME", ".local/share"},
    {XdgBaseFolder::state, "XDG_STATE_HOME", ".local/state"},
};

} // namespace

XdgBaseFolders::XdgBaseFolders(const HostPaths& paths) : XdgBaseFolders(paths, Environment()) {}

XdgBaseFolders::XdgBaseFolders(const HostPaths& paths, const Environment& environment)
{
    for (const Known& known : kKnown) {
        const QString configured = environment ? environment(QString::fromLatin1(known.variable)) : QString();
        m_paths[std::size_t(known.folder)] = configured.startsWith(QLatin1Char('/'))
                                                 ? QDir::cleanPath(configured)
                                                 : paths.home(QString::fromLatin1(known.fallback));
    }
}

XdgBaseFolders XdgBaseFolders::ofUser(const HostPaths& paths)
{
    if (QDir::cleanPath(paths.homeDirectory()) != QDir::cleanPath(QDir::homePath()))
        return XdgBaseFolders(paths);
    return XdgBaseFolders(paths, [](const QString& name) { return qEnvironmentVariable(name.toLatin1().constData()); });
}

} // namespace zelvix::platform
