#include "FileToolActions.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace zelvix::FileToolActions {

std::optional<QString> pickFolder(const QString& prompt)
{
    // The URL keeps the bytes a desktop dialog answers with; toLocalFile() would turn a name
    // that is not UTF-8 into its U+FFFD sibling's spelling, and the tools would walk that one.
    // Their roots are text, so such a folder is not taken at all.
    const QUrl chosen = QFileDialog::getExistingDirectoryUrl(nullptr, prompt);
    const std::optional<platform::NativePath> folder = platform::NativePath::fromLocalFileUrl(chosen);
    if (!folder)
        return std::nullopt;
    return folder->exactText();
}

void openWithDefaultApplication(const platform::NativePath& path)
{
    QDesktopServices::openUrl(path.toLocalFileUrl());
}

} // namespace zelvix::FileToolActions
