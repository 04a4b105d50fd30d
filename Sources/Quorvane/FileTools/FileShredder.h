#pragma once

#include "NativePath.h"
#include "file-tools/ShredMode.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvix {

namespace platform {
class ShreddingOperations;
}

/// The file shredder: the queue of files and folders to destroy, the chosen mode and the
/// outcome of the last batch, and the destruction itself. One batch runs at a time on the
/// thread pool; the published state lives on the main thread and survives the screen, so the
/// queue and the last outcome are still there when the window opens again.
///
/// Nothing reached through a symbolic link is touched (a link loses only its own name), FIFOs,
/// sockets and devices are only unlinked, and a file with other names (hard links) keeps its
/// content: the overwriting modes leave it and fail with code 3.
class FileShredder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shredder is made by the application")
    /// The queue, in the order added, as local-file URLs whose percent-encoded paths are the
    /// queued bytes; no two entries share a path.
    Q_PROPERTY(QList<QUrl> selectedURLs READ selectedURLs NOTIFY selectedURLsChanged)
    /// The mode of the next batch.
    Q_PROPERTY(
        zelvix::ShredModes::ShredMode shredMode READ shredMode WRITE setShredMode NOTIFY shredModeChanged)
    Q_PROPERTY(bool isShredding READ isShredding NOTIFY isShreddingChanged)
    /// The share of the running batch's queued items already processed, 0 to 1.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    /// The last path component of the queued item processed most recently.
    Q_PROPERTY(QString currentFileName READ currentFileName NOTIFY currentFileNameChanged)
    Q_PROPERTY(qint64 lastFreedBytes READ lastFreedBytes NOTIFY lastOutcomeChanged)
    Q_PROPERTY(int lastShreddedCount READ lastShreddedCount NOTIFY lastOutcomeChanged)
    Q_PROPERTY(bool hasErrorMessage READ hasErrorMessage NOTIFY errorMessageChanged)
    /// The first failure of the last batch; empty without one.
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    /// The sizes of the queued items as last measured (see `sizesChanged`), in bytes.
    Q_PROPERTY(qint64 totalSelectedBytes READ totalSelectedBytes NOTIFY sizesChanged)

public:
    /// What the shredder works with; tests replace them.
    struct Services
    {
        /// The descriptor calls; the host's unless a test gives its own (it must outlive the
        /// shredder and every batch).
        platform::ShreddingOperations* operations = nullptr;
        /// Played after a batch that destroyed at least one item.
        std::function<void()> playCompletionSound;

        /// This host's: its file system and the poof sound.
        static Services host();
    };

    /// The one shredder of the application, made on first use.
    static FileShredder& shared();

    explicit FileShredder(Services services, QObject* parent = nullptr);
    ~FileShredder() override;

    const QList<QUrl>& selectedURLs() const { return m_selectedURLs; }
    /// The queue as the paths that will be destroyed, byte for byte.
    const QList<platform::NativePath>& queue() const { return m_queue; }
    ShredMode shredMode() const { return m_shredMode; }
    void setShredMode(ShredMode mode);
    bool isShredding() const { return m_isShredding; }
    double progress() const { return m_progress; }
    const QString& currentFileName() const { return m_currentFileName; }
    qint64 lastFreedBytes() const { return m_lastFreedBytes; }
    int lastShreddedCount() const { return m_lastShreddedCount; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool hasErrorMessage() const { return m_errorMessage.has_value(); }
    QString errorMessageText() const { return m_errorMessage.value_or(QString()); }

    /// The sum of the queued items' sizes, as measured on the thread pool after the queue or
    /// the state last changed (never on the main thread).
    qint64 totalSelectedBytes() const { return m_totalSelectedBytes; }
    /// The measured size of a queued path; absent until it has been measured.
    std::optional<qint64> measuredSize(const platform::NativePath& path) const;

    /// Appends the local files and folders not yet queued (by the bytes their URLs name), in
    /// order; other URLs are refused.
    Q_INVOKABLE void addURLs(const QList<QUrl>& urls);
    /// Appends the paths not yet queued, in order.
    void addPaths(const QList<platform::NativePath>& paths);
    /// Removes the queue entry at `index`; nothing when the index is outside the queue.
    Q_INVOKABLE void removeAt(int index);
    /// Empties the queue and clears the progress display and the error; the last batch's
    /// count and freed bytes stay.
    Q_INVOKABLE void clear();
    /// Runs one batch over a copy of the queue with the current mode; nothing when the queue
    /// is empty or a batch runs. Returns at once; `batchFinished` follows the published outcome.
    Q_INVOKABLE void shredSelectedFiles();

    /// The size of the item at `path`: a folder's regular files, hidden ones left out (each
    /// hard-linked file once); a regular file's length; 0 for a link (never its target), a
    /// special file, or nothing. Any thread.
    static std::int64_t nonisolatedCalculateSize(const platform::NativePath& path);
    /// Destroys the item at `path` in `mode`: a folder depth first, then the folder; a file
    /// unlocked, overwritten as the mode says, stripped of its extended attributes, renamed to
    /// "<UUID>.tmp" and removed. The path safety guard is asked first; its refusal (a
    /// `SafetyError`) leaves everything as it was. Throws the first failure (a
    /// `UserFacingError`), and also when nothing is at the path: what is gone was not destroyed
    /// here. The whole item is judged before anything is written: a mount inside it or at it, or
    /// (in the overwriting modes) a file whose content has other names or cannot be reached in
    /// place, refuses it untouched. On a throw, `partlyDestroyed` (when given) says whether part
    /// of the item was already gone. Any thread.
    static void shredItem(const platform::NativePath& path, ShredMode mode, platform::ShreddingOperations& operations,
                          bool* partlyDestroyed = nullptr);
    static void shredItem(const platform::NativePath& path, ShredMode mode);
    /// One pass of zero bytes over the whole file at `path`; its length stays. Throws.
    static void overwriteWithZeros(const platform::NativePath& path, platform::ShreddingOperations& operations);
    /// Zero bytes, 0xFF, then random bytes, each pass flushed; then cut to length 0. Throws.
    static void overwriteDoD5220(const platform::NativePath& path, platform::ShreddingOperations& operations);
    /// "<UUID>.tmp", the UUID in upper-case 8-4-4-4-12 form.
    static QString temporaryName();

signals:
    void selectedURLsChanged();
    void shredModeChanged();
    void isShreddingChanged();
    void progressChanged();
    void currentFileNameChanged();
    void lastOutcomeChanged();
    void errorMessageChanged();
    void sizesChanged();
    /// A batch has ended and its outcome is published.
    void batchFinished();

private:
    struct Outcome
    {
        std::int64_t freedBytes = 0;
        int count = 0;
        std::optional<QString> firstFailure;
    };

    void setQueue(QList<platform::NativePath> paths);
    void setProgress(double progress, const QString& fileName);
    void setErrorMessage(std::optional<QString> message);
    void publish(const Outcome& outcome);
    void remeasure();

    Services m_services;
    QList<platform::NativePath> m_queue;
    QList<QUrl> m_selectedURLs;
    ShredMode m_shredMode = ShredMode::quickForce;
    bool m_isShredding = false;
    double m_progress = 0;
    QString m_currentFileName;
    qint64 m_lastFreedBytes = 0;
    int m_lastShreddedCount = 0;
    std::optional<QString> m_errorMessage;
    QHash<platform::NativePath, qint64> m_sizes;
    qint64 m_totalSelectedBytes = 0;
    quint64 m_measurement = 0;
};

} // namespace zelvix
