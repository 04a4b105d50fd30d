#include "FileAndFolderPicker.h"

#include <QAbstractItemView>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace zelvix {
namespace {

/// The dialog's list and detail views of the folder shown (not its sidebar of places).
QList<QAbstractItemView*> fileViews(const QFileDialog& dialog)
{
    QList<QAbstractItemView*> views;
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView"))
            views.append(view);
    }
    return views;
}

} // namespace

FileAndFolderPicker::FileAndFolderPicker(const QString& prompt, QWidget* parent) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    // The folder mode lists files too; the views below let both be chosen together.
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, false);
    setWindowTitle(prompt);
    setLabelText(QFileDialog::Accept, prompt);
    setDirectory(QDir::homePath());
    for (QAbstractItemView* view : fileViews(*this))
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void FileAndFolderPicker::accept()
{
    // With nothing chosen the folder mode would hand back the folder being shown: here that
    // would queue a whole folder nobody picked, so the button does nothing.
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const bool typed = name && !name->text().trimmed().isEmpty();
    bool selected = false;
    for (const QAbstractItemView* view : fileViews(*this))
        selected = selected || (view->selectionModel() && view->selectionModel()->hasSelection());
    if (!typed && !selected)
        return;
    // The folder mode would accept a folder only; a file is as good a choice here.
    m_chosen = selectedFiles();
    if (!m_chosen.isEmpty())
        QDialog::accept();
}

QStringList FileAndFolderPicker::choose(const QString& prompt)
{
    FileAndFolderPicker picker(prompt);
    if (picker.exec() != QDialog::Accepted)
        return {};
    return picker.chosenPaths();
}

} // namespace zelvix
