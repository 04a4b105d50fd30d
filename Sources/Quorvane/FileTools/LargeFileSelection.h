#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class LargeFileFinderScreenModel;

/// What the large-file screen gives its list (`screen.selection`): the selection, its summary and
/// quick picks, and a listed file's buttons, by its row id. Every value and operation is the
/// screen model's own under the same name, announced when the screen model announces it.
class LargeFileSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through LargeFileFinderScreenModel.selection")
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY selectionChanged)
    Q_PROPERTY(bool showsSelectAll READ showsSelectAll NOTIFY shownFilesChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)

public:
    explicit LargeFileSelection(LargeFileFinderScreenModel& owner);

    QString summaryText() const;
    bool showsSelectAll() const;
    QString selectAllTitle() const;
    bool hasSelection() const;

    /// `LargeFileFinderScreenModel::toggleSelection`.
    Q_INVOKABLE void toggleSelection(const QString& id);
    /// `LargeFileFinderScreenModel::selectOlderThanYear`.
    Q_INVOKABLE void selectOlderThanYear();
    /// `LargeFileFinderScreenModel::selectArchives`.
    Q_INVOKABLE void selectArchives();
    /// `LargeFileFinderScreenModel::toggleSelectAll`.
    Q_INVOKABLE void toggleSelectAll();
    /// `LargeFileFinderScreenModel::reveal`.
    Q_INVOKABLE void reveal(const QString& id);
    /// `LargeFileFinderScreenModel::open`.
    Q_INVOKABLE void open(const QString& id);
    /// `LargeFileFinderScreenModel::preview`.
    Q_INVOKABLE void preview(const QString& id);

signals:
    void selectionChanged();
    void shownFilesChanged();

private:
    LargeFileFinderScreenModel& m_owner;
};

} // namespace zelvix
