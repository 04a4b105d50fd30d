#pragma once

#include "DiskPageContent.h"
#include "monitoring/DiskStats.h"
#include "monitoring/ProcessInfoEntry.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

class DiskCategoryScanner;

/// Where the disk page takes its figures. The blocking ones run on the thread pool.
struct DiskDetailSources
{
    DiskCategoryScanner* scanner = nullptr;
    /// Free and total bytes of "/" (one statvfs: cheap enough for the main thread).
    std::function<std::optional<DiskStats>()> diskStats;
    /// Blocking.
    std::function<std::optional<QString>()> smartStatus;
    /// The names of the local snapshots of "/". Blocking.
    std::function<QStringList()> listSnapshots;
    /// Thins the local snapshots by 5 GB. Blocking.
    std::function<void()> thinSnapshots;
    /// The process sampler's newest sample, without sampling.
    std::function<std::vector<ProcessInfoEntry>()> processSample;
    /// Blocking (reads the mount table once, at creation).
    std::function<QString()> volumeName;

    /// This machine: the shared scanner, the disk tool or UDisks2, the snapshot tool, the
    /// shared process list.
    static DiskDetailSources host();
};

/// The state of one disk page: the volume figures, SMART status, snapshot count and the
/// two-step thinning, with the category scanner followed live. Everything the page draws is
/// `content`, rebuilt from this state by `DiskDetailPresenter`. Main thread.
class DiskDetailViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelvix::DiskPageContent content READ content NOTIFY contentChanged)

public:
    static constexpr std::int64_t thinTargetBytes = 5'000'000'000;

    explicit DiskDetailViewModel(QObject* parent = nullptr);
    DiskDetailViewModel(DiskDetailSources sources, QObject* parent = nullptr);

    DiskPageContent content() const;

    /// The page came on screen: a scan if one is due, fresh volume figures and, until a SMART
    /// status is known, the status and the snapshot count read in the background.
    Q_INVOKABLE void appear();
    /// The first press of the thin button: asks for confirmation.
    Q_INVOKABLE void requestThinning();
    Q_INVOKABLE void cancelThinning();
    /// The confirmation: thins in the background, then counts the snapshots again.
    Q_INVOKABLE void confirmThinning();

    const std::optional<QString>& smartStatus() const { return m_smartStatus; }
    int snapshotCount() const { return m_snapshotCount; }
    bool isThinning() const { return m_isThinning; }
    bool isConfirmingThinning() const { return m_confirmingThin; }
    bool isReadingHealth() const { return m_readingHealth; }

signals:
    void contentChanged();

private:
    DiskDetailSources m_sources;
    QString m_volumeName;
    std::optional<DiskStats> m_diskStats;
    std::optional<QString> m_smartStatus;
    int m_snapshotCount = 0;
    bool m_isThinning = false;
    bool m_confirmingThin = false;
    bool m_readingHealth = false;
};

} // namespace zelvix
