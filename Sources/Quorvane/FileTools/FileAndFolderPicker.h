#pragma once

#include <QFileDialog>
#include <QStringList>

namespace zelvix {

/// The open panel of the shredder: one dialog in which files and folders alike can be chosen,
/// several at once. The desktop's own dialogs choose either files or folders, so this is Qt's
/// dialog; a double click on a folder still opens it. Main thread.
class FileAndFolderPicker : public QFileDialog
{
    Q_OBJECT

public:
    /// A dialog with `prompt` as its title and on its accept button.
    explicit FileAndFolderPicker(const QString& prompt, QWidget* parent = nullptr);

    /// What was chosen when the dialog was accepted, in its order.
    QStringList chosenPaths() const { return m_chosen; }

    /// Runs a dialog modally; the chosen paths, or nothing when it was cancelled.
    static QStringList choose(const QString& prompt);

public slots:
    void accept() override;

private:
    QStringList m_chosen;
};

} // namespace zelvix
