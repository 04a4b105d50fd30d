#pragma once

#include "TrashService.h"

#include <QSet>
#include <QString>

namespace zelvix::test {

/// Moves to the Trash like the real one, except for the paths a test refuses.
class RefusingTrash final : public platform::TrashService
{
public:
    explicit RefusingTrash(platform::TrashService& real) : m_real(real) {}

    bool moveToTrash(const QString& path) override
    {
        return !refuseAll && !refused.contains(path) && m_real.moveToTrash(path);
    }
    bool moveNativeToTrash(const QByteArray& nativePath) override
    {
        return !refuseAll && !refused.contains(QString::fromUtf8(nativePath)) && m_real.moveNativeToTrash(nativePath);
    }
    std::vector<platform::TrashFolder> trashFolders() const override { return m_real.trashFolders(); }
    QStringList itemFolders() const override { return m_real.itemFolders(); }
    platform::RemovalResult empty() override { return m_real.empty(); }
    platform::RemovalResult emptyFolder(const platform::TrashFolder& folder) override
    {
        return m_real.emptyFolder(folder);
    }

    QSet<QString> refused;
    /// Refuses every path.
    bool refuseAll = false;

private:
    platform::TrashService& m_real;
};

} // namespace zelvix::test
