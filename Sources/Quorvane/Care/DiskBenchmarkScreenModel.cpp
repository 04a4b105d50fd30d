/*
 * Runs a disk benchmark on a pool thread and holds what the screen shows of it. startBenchmark()
 * sets the running flag, copies the settings into the job and lets progress come back as queued
 * calls; the completion handler then stores a result or an error and clears the flag. While the
 * flag is set, new starts and changes to the settings are ignored. The card and badge getters
 * compute from m_result through the presenter on each read, so resultChanged has to follow every
 * new result.
 */
#include "DiskBenchmarkScreenModel.h"

#include "shared/BackgroundWork.h"
#include "care/DiskBenchmarkError.h"
#include "DiskBenchmarkPresenter.h"
#include "shared/LanguageFollow.h"
#include "texts/Text.h"
#include "TintColor.h"

#include <QCoreApplication>
#include <QPointer>

namespace zelvix {

namespace Presenter = DiskBenchmarkPresenter;

DiskBenchmarkScreenModel::DiskBenchmarkScreenModel(QObject* parent)
    : DiskBenchmarkScreenModel(
          [](int sizeMB, bool random, const DiskBenchmarkService::Progress& progress) {
              return DiskBenchmarkService::runBenchmark(sizeMB, random, progress);
          },
          parent)
{
}

// The runner is copied into each run and called on a pool thread, so it must not touch main-thread
// state directly.
DiskBenchmarkScreenModel::DiskBenchmarkScreenModel(Runner runner, QObject* parent)
    : QObject(parent), m_runner(std::move(runner)),
      m_statusText(t("diskBenchmarkReady"_key))
{
    // Only the waiting text is the model's own; a run's texts came from the run and stay.
    followLanguage(this, [this] {
        if (!m_isRunning && !m_result && !m_errorMessage)
            m_statusText = t("diskBenchmarkReady"_key);
    });
}

void DiskBenchmarkScreenModel::setSelectedSizeMB(int sizeMB)
{
    // A change made during a run is dropped, not saved for later, so the marked chip keeps
    // matching the size being measured.
    if (m_isRunning || sizeMB == m_selectedSizeMB)
        return;
    m_selectedSizeMB = sizeMB;
    emit settingsChanged();
}

void DiskBenchmarkScreenModel::setIncludeRandom4K(bool include)
{
    if (m_isRunning || include == m_includeRandom4K)
        return;
    m_includeRandom4K = include;
    emit settingsChanged();
    // showsRandomCards() depends on this option as well as on the result, so its signal is sent
    // from here and from the completion handler.
    emit randomCardsChanged();
}

QString DiskBenchmarkScreenModel::badgeText() const
{
    return Presenter::badgeText(m_result);
}

DiskBenchmark::BadgeTone DiskBenchmarkScreenModel::badgeTone() const
{
    return Presenter::badgeTone(m_result);
}

QColor DiskBenchmarkScreenModel::badgeColor() const
{
    return Tints::color(Presenter::badgeTint(badgeTone()));
}

QList<DiskBenchmarkSpeedCard> DiskBenchmarkScreenModel::speedCards() const
{
    QList<DiskBenchmarkSpeedCard> cards;
    // Without a result both speeds are 0, which the presenter shows as "--" with an empty bar, so
    // QML gets two cards either way.
    for (double speed : {m_result ? m_result->writeSpeedMBs : 0.0, m_result ? m_result->readSpeedMBs : 0.0})
        cards.append({Presenter::speedText(speed), Presenter::barFraction(speed)});
    return cards;
}

QList<DiskBenchmarkIopsCard> DiskBenchmarkScreenModel::iopsCards() const
{
    const auto card = [](const std::optional<double>& iops, const std::optional<double>& megabytes) {
        return DiskBenchmarkIopsCard{Presenter::iopsText(iops), Presenter::iopsDetail(megabytes),
                                     megabytes && *megabytes > 0};
    };
    if (!m_result)
        return {card(std::nullopt, std::nullopt), card(std::nullopt, std::nullopt)};
    return {card(m_result->randomWriteIOPS, m_result->randomWriteMBs),
            card(m_result->randomReadIOPS, m_result->randomReadMBs)};
}

bool DiskBenchmarkScreenModel::showsRandomCards() const
{
    return Presenter::showsRandomCards(m_includeRandom4K, m_result);
}

QString DiskBenchmarkScreenModel::ratingText() const
{
    return m_result ? Presenter::rating(*m_result) : QString();
}

QString DiskBenchmarkScreenModel::detailText() const
{
    return m_result ? Presenter::detailLine(*m_result) : QString();
}

QList<DiskBenchmarkSizeChip> DiskBenchmarkScreenModel::sizeChips() const
{
    return Presenter::sizeChips(m_selectedSizeMB);
}

void DiskBenchmarkScreenModel::startBenchmark()
{
    if (m_isRunning)
        return;
    setRunning(true);
    // Only the error is cleared; m_result stays, and the cards keep the earlier figures until a
    // new result replaces them.
    setError(std::nullopt);
    setProgress(0, t("diskBenchmarkPreparing"_key));

    // Progress is posted to the application's thread in the order reported; the guard is made
    // and read there only, so a screen closed meanwhile is simply skipped.
    const QPointer<DiskBenchmarkScreenModel> self(this);
    // This is called on the runner's thread, so it only copies the guard and values into a queued
    // call. The application is the receiver because this model may already be gone.
    DiskBenchmarkService::Progress post = [self](double fraction, const QString& text) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, fraction, text] {
                // The flag is checked on delivery, so a report that arrives after the run has
                // ended cannot overwrite the final status text.
                if (self && self->m_isRunning)
                    self->setProgress(fraction, text);
            },
            Qt::QueuedConnection);
    };
    // Settings are captured by value on the main thread, so the job never reads members of this
    // object.
    auto run = BackgroundWork::run([runner = m_runner, sizeMB = m_selectedSizeMB, random = m_includeRandom4K,
                                    post = std::move(post)] { return runner(sizeMB, random, post); });
    BackgroundWork::whenDone(run, this, [this](QFuture<DiskBenchmarkResult> finished) {
        try {
            // result() rethrows the exception that ended the run, so a failure skips the lines
            // below and leaves m_result as it was.
            m_result = finished.result();
            setProgress(m_progress, t("diskBenchmarkSucceeded"_key));
            emit resultChanged();
            emit randomCardsChanged();
        } catch (const UserFacingError& error) {
            // The earlier result stays on screen.
            setError(error.description());
        } catch (const DiskBenchmarkService::DiskBenchmarkCancelled&) {
            // Cancelled because the application quits: nothing to tell.
        } catch (const std::exception& error) {
            setError(QString::fromUtf8(error.what()));
        }
        // Runs after success and after each exception handled above, cancellation included, so the
        // screen can start again. The result or error is already in place when runningChanged
        // fires.
        setRunning(false);
    });
}

void DiskBenchmarkScreenModel::setRunning(bool running)
{
    if (running == m_isRunning)
        return;
    m_isRunning = running;
    emit runningChanged();
}

void DiskBenchmarkScreenModel::setProgress(double fraction, const QString& text)
{
    m_progress = fraction;
    m_statusText = text;
    emit progressChanged();
}

void DiskBenchmarkScreenModel::setError(std::optional<QString> message)
{
    // Starting a run when no error was shown compares two empty optionals and emits nothing.
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorChanged();
}

} // namespace zelvix
