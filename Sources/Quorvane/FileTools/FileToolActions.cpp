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

void openWithDefaultApplication(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace zelvix::FileToolActions
