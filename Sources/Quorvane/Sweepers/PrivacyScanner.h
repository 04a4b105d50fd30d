#pragma once

#include "sweepers/PrivacyItem.h"
#include "shared/ScanJob.h"
#include "shared/SelectionModel.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

class Pasteboard;

/// What one privacy scan reads besides the disk.
struct PrivacyScanInputs
{
    /// The home folder the table's paths are relative to.
    QString homeDirectory;
    bool hasFullDiskAccess = false;
    /// How many types the clipboard offers (read on the main thread).
    int pasteboardTypeCount = 0;
};

/// What a clean did on the disk.
struct PrivacyCleanOutcome
{
    /// The bytes that left the disk.
    std::int64_t freedBytes = 0;
    /// The items with a database left as it was because its browser holds it open, in order.
    std::vector<PrivacyItem> heldOpen;
};

/// The privacy traces that browsing and everyday use leave (browser caches, histories and
/// cookies, recent items and thumbnails, shell histories, the clipboard): the list of the
/// last scan, the selection a clean removes, and the result of the last clean. A browser's
/// history and cookie databases are emptied in place, not deleted, and one its browser holds
/// open is left as it is and named in the result. Scans and
/// cleans run on the thread pool; the published state changes on the main thread only. A
/// clean deletes for good, never to the Trash, and never follows a link: a path with a link
/// among its folders below the home folder is passed over, and a link itself loses only the
/// link.
class PrivacyScanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The privacy scanner is made by the application")
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY isCleaningChanged)
    /// The identifiers of the items a clean removes, in list order; screens write it.
    Q_PROPERTY(QStringList selectedItemIDs READ selectedItemIDList WRITE setSelectedItemIDList NOTIFY
                   selectedItemIDsChanged)
    /// A clean has ended since the scanner was made.
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    /// Bytes freed by the last clean; 0 before any.
    Q_PROPERTY(qint64 lastFreedBytes READ lastFreedByteCount NOTIFY resultChanged)
    /// The result line of the last clean ("Freed 12 MB"); empty before any.
    Q_PROPERTY(QString actionMessage READ actionMessageText NOTIFY resultChanged)

public:
    /// What the scanner works with; tests replace them.
    struct Services
    {
        QString homeDirectory;
        /// Asked once per scan, off the main thread.
        std::function<bool()> checkFullDiskAccess;
        /// The clipboard (main thread); null means an empty one.
        Pasteboard* pasteboard = nullptr;
        /// Played when a clean has ended.
        std::function<void()> playTrashSound;
        /// The scan's and the clean's disk work, run on the thread pool: `performPrivacyScan`
        /// and `removeItems` unless a test gives its own.
        std::function<std::vector<PrivacyItem>(const PrivacyScanInputs&)> scanTraces;
        std::function<std::int64_t(const std::vector<PrivacyItem>&, const QString& home)> removeTraces;
        /// The clean's disk work with what it left: `cleanItems`, or `removeTraces` with
        /// nothing held open when only that is given.
        std::function<PrivacyCleanOutcome(const std::vector<PrivacyItem>&, const QString& home)> cleanTraces;

        /// This user's home folder, the Full Disk Access probe, the system clipboard and the
        /// trash sound.
        static Services host();
    };

    /// The one scanner of the application, made on first use (main thread).
    static PrivacyScanner& shared();

    explicit PrivacyScanner(Services services, QObject* parent = nullptr);
    ~PrivacyScanner() override;

    bool isScanning() const { return m_scan.isRunning(); }
    bool isCleaning() const { return m_isCleaning; }
    /// The last scan's items, in scan order.
    const std::vector<PrivacyItem>& items() const { return m_items; }
    const QSet<QString>& selectedItemIDs() const { return m_selection.ids(); }
    void setSelectedItemIDs(QSet<QString> ids);
    QStringList selectedItemIDList() const;
    void setSelectedItemIDList(const QStringList& ids);
    const std::optional<std::int64_t>& lastFreedBytes() const { return m_lastFreedBytes; }
    const std::optional<QString>& actionMessage() const { return m_actionMessage; }
    bool hasResult() const { return m_lastFreedBytes.has_value(); }
    qint64 lastFreedByteCount() const { return m_lastFreedBytes.value_or(0); }
    QString actionMessageText() const { return m_actionMessage.value_or(QString()); }
    /// The items the last clean left because their browser holds a database open; cleared
    /// with the result line.
    const std::vector<PrivacyItem>& heldOpenItems() const { return m_heldOpen; }

    /// Starts a scan unless one runs; its end replaces the list and selects the safe items.
    Q_INVOKABLE void scan();
    /// Removes the selected items unless a clean runs, then plays the trash sound, scans again
    /// and reports the bytes freed.
    Q_INVOKABLE void cleanSelected();

    /// The identifiers of the safe items: the selection after every scan (and "Zalecane").
    static QSet<QString> safeDefaultIDs(const std::vector<PrivacyItem>& items);
    /// Builds the list of traces: the table's rows that qualify, in table order, then the
    /// clipboard's row when the clipboard offers a type. Blocking; any thread.
    static std::vector<PrivacyItem> performPrivacyScan(const PrivacyScanInputs& inputs);
    /// The bytes at `path`: a folder's regular files, hidden ones too; a file's length;
    /// 0 for nothing, a link, or a path with a link among its folders below `home`.
    static std::int64_t pathSize(const QString& path, const QString& home);
    /// Cleans `items`: a browser's history or cookie database is emptied of its traces in
    /// place (one its browser holds open stays as it is and is named in the outcome); every
    /// other path (a file at a database's name that is no database with its journal files)
    /// is deleted for good while it is as the scan found it. Part of an item that stays counts
    /// nothing. The clipboard's item is left to the caller. Blocking; any thread.
    static PrivacyCleanOutcome cleanItems(const std::vector<PrivacyItem>& items, const QString& home);
    /// The bytes `cleanItems` freed.
    static std::int64_t removeItems(const std::vector<PrivacyItem>& items, const QString& home);

signals:
    void isScanningChanged();
    void isCleaningChanged();
    void itemsChanged();
    void selectedItemIDsChanged();
    void resultChanged();
    /// A scan's list has been published.
    void scanFinished();
    /// A clean's result has been published.
    void cleanFinished();

private:
    void setResult(std::optional<std::int64_t> freedBytes, std::optional<QString> message,
                   std::vector<PrivacyItem> heldOpen = {});

    Services m_services;
    /// A start while a scan runs is refused, so scans never overlap.
    ScanJob m_scan{this, {}};
    bool m_isCleaning = false;
    std::vector<PrivacyItem> m_items;
    SelectionModel m_selection;
    std::optional<std::int64_t> m_lastFreedBytes;
    std::optional<QString> m_actionMessage;
    std::vector<PrivacyItem> m_heldOpen;
};

} // namespace zelvix
