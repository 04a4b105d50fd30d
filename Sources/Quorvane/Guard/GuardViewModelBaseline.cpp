/*
 * Saves, loads, compares and deletes the system baseline through the engine, and turns each
 * outcome into published state, a message or both. Each engine call returns a future, and the
 * continuation given to BackgroundWork::whenDone updates the stored baseline and the diff report.
 * Creating and comparing share the flag m_isProcessingBaseline, so one of them called while the
 * other runs returns at once. The automatic comparison uses neither that flag nor the published
 * report, and speaks only through a notification.
 */
#include "shared/BackgroundWork.h"
#include "guard/GuardFutureOutcome.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardPreferences.h"
#include "GuardViewModel.h"
#include "texts/Text.h"

namespace zelvix {
namespace {

/// The changes since the baseline, below the line that announces them.
QString baselineChangesMessage(const BaselineDiffReport& report)
{
    return t("guardBaselineChanged"_key) + QLatin1Char('\n') + GuardKitTexts::baselineSummary(report);
}

} // namespace

void GuardViewModel::refreshBaseline()
{
    inTask([this] {
        BackgroundWork::whenDone(m_environment.engine->getActiveBaseline(), this,
                                 [this](QFuture<std::optional<SystemBaselineSnapshot>> done) {
                                     // A failed read leaves the baseline on display as it was; a
                                     // successful read with an empty optional clears it.
                                     if (GuardFutureOutcome::failureOf(done))
                                         return;
                                     setActiveBaseline(done.result());
                                 });
    });
}

void GuardViewModel::createBaselineSnapshot()
{
    if (m_isProcessingBaseline)
        return;
    // Raised before the task is handed over, so a second call is turned away even while the engine
    // has not yet begun. The continuation lowers it after success and failure alike.
    setProcessingBaseline(true);
    inTask([this] {
        BackgroundWork::whenDone(
            m_environment.engine->createBaselineSnapshot(), this,
            [this](QFuture<SystemBaselineSnapshot> done) {
                if (const auto failure = GuardFutureOutcome::failureOf(done)) {
                    showMessage(t("guardBaselineSaveFailed"_key, *failure));
                } else {
                    const SystemBaselineSnapshot snapshot = done.result();
                    const auto count = snapshot.items.size();
                    setActiveBaseline(snapshot);
                    // The earlier report measured the system against the baseline just replaced,
                    // so it may not outlive it.
                    setBaselineDiffReport(std::nullopt);
                    showMessage(t("guardBaselineSaved"_key, count));
                }
                setProcessingBaseline(false);
            });
    });
}

void GuardViewModel::compareAgainstBaseline()
{
    if (m_isProcessingBaseline)
        return;
    setProcessingBaseline(true);
    inTask([this] {
        BackgroundWork::whenDone(
            m_environment.engine->diffCurrentAgainstBaseline(), this,
            [this](QFuture<std::optional<BaselineDiffReport>> done) {
                // Stays empty when the comparison failed or the engine gave no report. Either way
                // an earlier report is replaced by nothing and the message is
                // guardBaselineMissing.
                std::optional<BaselineDiffReport> report;
                if (!GuardFutureOutcome::failureOf(done))
                    report = done.result();
                setBaselineDiffReport(report);
                setProcessingBaseline(false);
                if (!report) {
                    showMessage(t("guardBaselineMissing"_key));
                } else if (report->hasChanges()) {
                    showMessage(baselineChangesMessage(*report));
                } else {
                    showMessage(t("guardBaselineUnchanged"_key));
                }
            });
    });
}

void GuardViewModel::runAutomaticBaselineDiff()
{
    if (!m_environment.preferences->notifyOnBaseline())
        return;
    BackgroundWork::whenDone(m_environment.engine->diffCurrentAgainstBaseline(), this,
                             [this](QFuture<std::optional<BaselineDiffReport>> done) {
                                 if (GuardFutureOutcome::failureOf(done))
                                     return;
                                 const std::optional<BaselineDiffReport> report = done.result();
                                 // Stays silent without a report, without changes, or when no
                                 // notify callback is set; a std::function that is empty would
                                 // throw if called.
                                 if (report && report->hasChanges() && m_environment.notify)
                                     m_environment.notify(t("guardTitle"_key),
                                                          baselineChangesMessage(*report));
                             });
}

void GuardViewModel::clearBaselineSnapshot()
{
    inTask([this] {
        BackgroundWork::whenDone(
            m_environment.engine->clearBaselineSnapshot(), this, [this](QFuture<void> done) {
                // A deletion that failed leaves the baseline saved, so it stays on display with the
                // reason rather than being reported as gone.
                if (const auto failure = GuardFutureOutcome::failureOf(done)) {
                    showMessage(t("guardBaselineClearFailed"_key, *failure));
                    return;
                }
                // Reached only once the deletion has succeeded. The diff report goes too, since it
                // describes changes from a baseline that no longer exists.
                setActiveBaseline(std::nullopt);
                setBaselineDiffReport(std::nullopt);
                showMessage(t("guardBaselineCleared"_key));
            });
    });
}

} // namespace zelvix
