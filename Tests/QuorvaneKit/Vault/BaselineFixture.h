#pragma once

#include "FileDigest.h"
#include "PersistenceFixture.h"
#include "SystemBaselineManager.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace zelvix::test {

/// A fixture host with signatures the test sets, and a private data folder for the baseline.
class BaselineFixture : public PersistenceFixture
{
public:
    BaselineFixture() : m_data(QDir::tempPath() + QStringLiteral("/zelvix-baseline-XXXXXX")) {}

    QString dataFolder() const { return m_data.path(); }
    QString baselineFile() const
    {
        return dataFolder() + QStringLiteral("/Zelvix/Guard/guard_baseline.json");
    }

    SystemBaselineManager manager() { return SystemBaselineManager(dataFolder(), hostPaths(), validator); }

    /// An entry whose files are logical paths on the fixture host.
    static PersistenceScanItem entry(const QString& id, const QString& name,
                                     const std::optional<QString>& executable,
                                     const std::optional<QString>& configuration = std::nullopt)
    {
        PersistenceScanItem item;
        item.id = id;
        item.name = GuardSentence::plain(name);
        if (executable)
            item.executableURL = QUrl::fromLocalFile(*executable);
        if (configuration)
            item.configurationURL = QUrl::fromLocalFile(*configuration);
        return item;
    }

    QString digestOf(const QString& path) const { return platform::FileDigest::sha256(host(path)); }

    /// Gives the file a new modification time, so a validator that cached it looks again.
    void touch(const QString& path, int secondsAhead) const
    {
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + secondsAhead, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(host(path)).constData(), times, 0);
    }

private:
    QTemporaryDir m_data;
};

} // namespace zelvix::test
