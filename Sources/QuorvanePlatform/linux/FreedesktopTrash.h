#pragma once

#include "DirectoryHandle.h"
#include "TrashService.h"

#include <functional>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// The freedesktop.org Trash: the home trash ("$XDG_DATA_HOME/Trash", with "files" and
/// "info") and, for items on other volumes, "$topdir/.Trash/$uid" or "$topdir/.Trash-$uid".
/// Items are renamed into it, never copied, so an item that cannot be renamed stays put. The
/// "volume" is the mount holding the item (a bind mount from the same disk is one of its
/// own, as `rename` sees it), and an item with a mount point at or below it is not moved.
class FreedesktopTrash final : public TrashService
{
public:
    /// `homeTrash` is the home trash folder; `volumeRoots` lists the top folders of the
    /// mounted volumes whose trash folders belong to the Trash too.
    explicit FreedesktopTrash(QString homeTrash, std::function<QStringList()> volumeRoots = {});

    bool moveToTrash(const QString& path) override;
    bool moveNativeToTrash(const QByteArray& nativePath) override;
    std::vector<TrashFolder> trashFolders() const override;
    QStringList itemFolders() const override;
    RemovalResult empty() override;
    /// Every item of every trash folder, `progress` told after each.
    RemovalResult emptyWithProgress(const RemovalProgress& progress) override;
    RemovalResult emptyFolder(const TrashFolder& folder) override;

    /// "$XDG_DATA_HOME/Trash" as `XdgBaseFolders` reads it ("~/.local/share/Trash" unset).
    static QString defaultHomeTrash();
    /// Every mount point a move may write a trash folder on (`userMountPoints`: tmpfs, bind
    /// mounts and network shares too), so each trash a move writes is listed and emptied.
    static QStringList mountedVolumeRoots();

private:
    /// True when `item` (bytes `source`) is a trash folder or lies in one: the home trash, or
    /// a volume's, told by its name ("$topdir/.Trash-$uid", "$topdir/.Trash/$uid").
    bool liesInTrash(const QString& item, const QByteArray& source) const;
    /// Moves `item` (its path as text, for the folders above it) by its `source` bytes.
    bool moveItem(const QString& item, const QByteArray& source, bool folderIsText = true);
    /// Removes the items `names` lists of one trash folder's open "files", with their records
    /// and the records left without an item; `tick` after each item with what went so far.
    static RemovalResult emptyListed(const TrashFolder& folder, const DirectoryHandle& files,
                                     const std::optional<std::vector<QByteArray>>& names,
                                     const std::function<void(const RemovalResult&)>& tick);

    QString m_homeTrash;
    std::function<QStringList()> m_volumeRoots;
};

} // namespace zelvix::platform
