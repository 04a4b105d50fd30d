#include "DuplicateFinderServices.h"

#include "BackgroundWork.h"
#include "HostPaths.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace zelvix {

DuplicateFinderServices DuplicateFinderServices::completed() const
{
    DuplicateFinderServices out = *this;
    if (!out.scan) {
        out.scan = [](const std::optional<QString>& folder, const DuplicateFileFinder::Progress& progress) {
            return DuplicateFileFinder().scan(folder, progress);
        };
    }
    if (!out.runScan)
        out.runScan = [](std::function<Groups()> work) { return BackgroundWork::run(std::move(work)); };
    if (!out.runRemoval) {
        out.runRemoval = [](std::function<DuplicateFileFinder::Removal()> work) {
            return BackgroundWork::run(std::move(work));
        };
    }
    if (!out.pickFolder) {
        out.pickFolder = [](const QString& prompt) -> std::optional<QString> {
            const QString folder = QFileDialog::getExistingDirectory(nullptr, prompt);
            if (folder.isEmpty())
                return std::nullopt;
            return folder;
        };
    }
    if (!out.open)
        out.open = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    if (out.home.isEmpty())
        out.home = platform::HostPaths().homeDirectory();
    return out;
}

} // namespace zelvix
