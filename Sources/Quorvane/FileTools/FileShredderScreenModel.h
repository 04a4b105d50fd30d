#pragma once

#include "FileShredder.h"

#include <QFileIconProvider>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <functional>

namespace zelvix {

/// What one shredder screen shows of the shared shredder, in the interface language: the
/// queue's rows with icons and sizes, the modes, and the texts of the queue header, the action
/// bar, the confirmation, the progress and the banners; and the screen's own operations, the
/// open panel and the drop. The data of record stays with the shredder. Main thread.
class FileShredderScreenModel : public QObject
{
    Q_OBJECT
    /// The shredder shown; the application's shared one unless set.
    Q_PROPERTY(FileShredder* shredder READ shredder WRITE setShredder NOTIFY shredderChanged)
    /// One map per queued item, in queue order: name, sizeText, iconSource (a data URL or empty).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    /// One map per mode, in case order: mode (case name), title, description, symbol.
    Q_PROPERTY(QVariantList modes READ modes NOTIFY changed)
    Q_PROPERTY(QString queuedFilesText READ queuedFilesText NOTIFY changed)
    Q_PROPERTY(QString totalSizeText READ totalSizeText NOTIFY changed)
    Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY changed)
    Q_PROPERTY(QString successMessage READ successMessage NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(bool showsSuccessBanner READ showsSuccessBanner NOTIFY changed)

public:
    /// Runs the open panel with the prompt; the chosen paths, empty when cancelled.
    using Picker = std::function<QStringList(const QString& prompt)>;

    explicit FileShredderScreenModel(QObject* parent = nullptr);

    FileShredder* shredder() const;
    void setShredder(FileShredder* shredder);
    /// Replaces the open panel (tests).
    void setPicker(Picker picker) { m_picker = std::move(picker); }

    QVariantList rows() const;
    QVariantList modes() const;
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
    /// Any text or row may have changed.
    void changed();

private:
    QString iconSource(const QString& path) const;

    QPointer<FileShredder> m_shredder;
    QList<QMetaObject::Connection> m_connections;
    Picker m_picker;
    QFileIconProvider m_iconProvider;
    mutable QHash<QString, QString> m_icons;
};

} // namespace zelvix
