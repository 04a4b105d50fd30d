#include "FileToolActions.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace zelvix::FileToolActions {

std::optional<QString> pickFolder(const QString& prompt)
{
    const QString folder = QFileDialog::getExistingDirectory(nullptr, prompt);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void openWithDefaultApplication(const platform::NativePath& path)
{
    QDesktopServices::openUrl(path.toLocalFileUrl());
}

} // namespace zelvix::FileToolActions
