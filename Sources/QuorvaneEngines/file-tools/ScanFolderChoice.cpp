/*
 * Holds the folder picked for a scan, replaced only when the picker returns one, and works out its
 * name on request.
 */
#include "file-tools/ScanFolderChoice.h"

#include "duplicates/ScanRoots.h"
#include "texts/Text.h"

namespace zelvix {

QString ScanFolderChoice::name() const
{
    return m_folder ? ScanRoots::folderName(*m_folder) : QString();
}

bool ScanFolderChoice::choose(const Picker& pick)
{
    std::optional<QString> picked = pick(t("fileFinderChooseFolder"_key));
    if (!picked)
        return false;
    m_folder = std::move(picked);
    return true;
}

} // namespace zelvix
