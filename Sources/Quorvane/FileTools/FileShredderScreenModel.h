#pragma once

#include "FileShredder.h"
#include "RecordListModel.h"
#include "ShredModeEntry.h"
#include "ShredderQueueItem.h"

#include <QFileIconProvider>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace zelvix {

/// What one shredder screen shows of the shared shredder, in the interface language: the
/// queue's rows with icons and sizes, the modes, and the texts of the queue header, the action
/// bar, the confirmation, the progress and the banners; and the screen's own operations, the
/// open panel and the drop. The data of record stays with the shredder. Main thread.
class FileShredderScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The shredder shown; the application's shared one unless set.
    Q_PROPERTY(zelvix::FileShredder* shredder READ shredder WRITE setShredder NOTIFY shredderChanged)
    /// One `ShredderQueueItem` row per queued item, in queue order.
    Q_PROPERTY(zelvix::RecordListModel* rows READ rowList CONSTANT)
    /// One per mode, in case order.
    Q_PROPERTY(QList<zelvix::ShredModeEntry> modes READ modeList NOTIFY languageChanged)
    Q_PROPERTY(QString queuedFilesText READ queuedFilesText NOTIFY queueChanged)
    Q_PROPERTY(QString totalSizeText READ totalSizeText NOTIFY queueChanged)
    Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY queueChanged)
    Q_PROPERTY(QString successMessage READ successMessage NOTIFY outcomeChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY progressChanged)
    Q_PROPERTY(bool showsSuccessBanner READ showsSuccessBanner NOTIFY outcomeChanged)

public:
    /// Runs the open panel with the prompt; the chosen paths, empty when cancelled.
    using Picker = std::function<QStringList(const QString& prompt)>;

    explicit FileShredderScreenModel(QObject* parent = nullptr);

    FileShredder* shredder() const;
    void setShredder(FileShredder* shredder);
    /// Replaces the open panel (tests).
    void setPicker(Picker picker) { m_picker = std::move(picker); }

    std::vector<ShredderQueueItem> rows() const { return m_rows.rows(); }
    RecordListModel* rowList() { return &m_rows; }
    std::vector<ShredModeEntry> modes() const;
    QList<ShredModeEntry> modeList() const;
    QString queuedFilesText() const;
    QString totalSizeText() const;
    QString confirmMessage() const;
    QString successMessage() const;
    QString percentText() const;
    bool showsSuccessBanner() const;

    /// Lets the user choose files and folders and queues what was chosen, in the panel's order.
    Q_INVOKABLE void openFilePicker();
    /// Queues the local files among dropped URLs, in order; anything else is refused. Always
    /// accepts the drop.
    Q_INVOKABLE bool handleDrop(const QList<QUrl>& urls);

signals:
    void shredderChanged();
    /// The queue or its measured sizes changed.
    void queueChanged();
    void progressChanged();
    /// A batch started or ended.
    void outcomeChanged();
    /// Every text is in the new language.
    void languageChanged();

private:
    QString iconSource(const QString& path) const;
    /// Brings the rows up to date with the queue.
    void refreshRows();

    QPointer<FileShredder> m_shredder;
    QList<QMetaObject::Connection> m_connections;
    Picker m_picker;
    QFileIconProvider m_iconProvider;
    mutable QHash<QString, QString> m_icons;
    RecordList<ShredderQueueItem> m_rows{this};
};

} // namespace zelvix
