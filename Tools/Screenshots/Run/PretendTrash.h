#pragma once

#include "TrashService.h"

namespace zelvix {

/// A Trash that only pretends, for screenshots over sample files that do not exist.
class PretendTrash : public platform::TrashService
{
public:
    bool moveToTrash(const QString&) override { return true; }
    std::vector<platform::TrashFolder> trashFolders() const override { return {}; }
    QStringList itemFolders() const override { return {}; }
    platform::RemovalResult empty() override { return {}; }
    platform::RemovalResult emptyFolder(const platform::TrashFolder&) override { return {}; }
};

} // namespace zelvix
