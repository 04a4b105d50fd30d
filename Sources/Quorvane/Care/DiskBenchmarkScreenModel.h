#pragma once

#include "DiskBenchmarkCards.h"
#include "care/DiskBenchmarkResult.h"
#include "care/DiskBenchmarkService.h"

#include <QColor>
#include <QObject>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zelvix {

/// The state of one disk benchmark screen: the chosen sample, a run in progress with its
/// progress, the last result and the last error. Lives on the main thread; a run goes to the
/// thread pool and its progress comes back here in the order reported. QML reads texts and
/// colours decided by `DiskBenchmarkPresenter`.
class DiskBenchmarkScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY progressChanged)
    Q_PROPERTY(int selectedSizeMB READ selectedSizeMB WRITE setSelectedSizeMB NOTIFY settingsChanged)
    Q_PROPERTY(bool includeRandom4K READ includeRandom4K WRITE setIncludeRandom4K NOTIFY settingsChanged)
    /// Empty without an error.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY resultChanged)
    /// The badge's colour as drawn (its tone's tint).
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY resultChanged)
    /// Write, then read.
    Q_PROPERTY(QList<zelvix::DiskBenchmarkSpeedCard> speedCards READ speedCards NOTIFY resultChanged)
    /// Random write, then random read.
    Q_PROPERTY(QList<zelvix::DiskBenchmarkIopsCard> iopsCards READ iopsCards NOTIFY resultChanged)
    Q_PROPERTY(bool showsRandomCards READ showsRandomCards NOTIFY randomCardsChanged)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY resultChanged)
    Q_PROPERTY(QString detailText READ detailText NOTIFY resultChanged)
    Q_PROPERTY(QList<zelvix::DiskBenchmarkSizeChip> sizeChips READ sizeChips NOTIFY settingsChanged)

public:
    /// One whole run, blocking, reporting progress on its own thread.
    using Runner = std::function<DiskBenchmarkResult(int fileSizeMB, bool includeRandom4K,
                                                     const DiskBenchmarkService::Progress& progress)>;

    /// A screen over this machine's benchmark.
    explicit DiskBenchmarkScreenModel(QObject* parent = nullptr);
    DiskBenchmarkScreenModel(Runner runner, QObject* parent = nullptr);

    bool isRunning() const { return m_isRunning; }
    double progress() const { return m_progress; }
    QString statusText() const { return m_statusText; }
    int selectedSizeMB() const { return m_selectedSizeMB; }
    void setSelectedSizeMB(int sizeMB);
    bool includeRandom4K() const { return m_includeRandom4K; }
    void setIncludeRandom4K(bool include);
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool hasResult() const { return m_result.has_value(); }
    const std::optional<DiskBenchmarkResult>& result() const { return m_result; }
    QString badgeText() const;
    DiskBenchmark::BadgeTone badgeTone() const;
    QColor badgeColor() const;
    QList<DiskBenchmarkSpeedCard> speedCards() const;
    QList<DiskBenchmarkIopsCard> iopsCards() const;
    bool showsRandomCards() const;
    QString ratingText() const;
    QString detailText() const;
    QList<DiskBenchmarkSizeChip> sizeChips() const;

    /// Starts a run with the chosen sample; nothing while one runs.
    Q_INVOKABLE void startBenchmark();

signals:
    void runningChanged();
    void progressChanged();
    void settingsChanged();
    void errorChanged();
    void resultChanged();
    void randomCardsChanged();

private:
    void setRunning(bool running);
    void setProgress(double fraction, const QString& text);
    void setError(std::optional<QString> message);

    Runner m_runner;
    bool m_isRunning = false;
    double m_progress = 0;
    QString m_statusText;
    int m_selectedSizeMB = 128;
    bool m_includeRandom4K = true;
    std::optional<QString> m_errorMessage;
    std::optional<DiskBenchmarkResult> m_result;
};

} // namespace zelvix
