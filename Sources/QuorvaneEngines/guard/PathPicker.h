#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QUrl>

namespace zelvix {

/// Lets the user choose files and folders (several at once, no new folders). The future
/// carries the chosen items in the dialog's order; empty when the user cancelled.
class PathPicker
{
public:
    virtual ~PathPicker() = default;
    virtual QFuture<QList<QUrl>> pickFilesAndFolders(const QString& buttonTitle, const QString& message) = 0;
};

} // namespace zelvix
