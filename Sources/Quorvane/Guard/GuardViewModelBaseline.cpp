#include "BackgroundWork.h"
#include "GuardFutureOutcome.h"
#include "GuardPreferences.h"
#include "GuardViewModel.h"

namespace zelvix {

void GuardViewModel::refreshBaseline()
{
    inTask([this] {
        BackgroundWork::whenDone(m_environment.engine->getActiveBaseline(), this,
                                 [this](QFuture<std::optional<SystemBaselineSnapshot>> done) {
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
    setProcessingBaseline(true);
    inTask([this] {
        BackgroundWork::whenDone(
            m_environment.engine->createBaselineSnapshot(), this,
            [this](QFuture<SystemBaselineSnapshot> done) {
                if (const auto failure = GuardFutureOutcome::failureOf(done)) {
                    showMessage(QStringLiteral("Błąd zapisu punktu odniesienia: ") + *failure);
                } else {
                    const SystemBaselineSnapshot snapshot = done.result();
                    const auto count = snapshot.items.size();
                    setActiveBaseline(snapshot);
                    setBaselineDiffReport(std::nullopt);
                    showMessage(QStringLiteral("Pomyślnie zapisano punkt odniesienia autostartu z ") +
                                QString::number(count) + QStringLiteral(" elementami."));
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
                std::optional<BaselineDiffReport> report;
                if (!GuardFutureOutcome::failureOf(done))
                    report = done.result();
                setBaselineDiffReport(report);
                setProcessingBaseline(false);
                if (!report) {
                    showMessage(QStringLiteral("Brak zapisanego punktu odniesienia. Kliknij "
                                               "'Utwórz Punkt Odniesienia' najpierw."));
                } else if (report->hasChanges()) {
                    showMessage(QStringLiteral("Wykryto zmiany w autostarcie od punktu odniesienia:\n") +
                                report->summary());
                } else {
                    showMessage(QStringLiteral("Stan autostartu jest w 100% zgodny z punktem "
                                               "odniesienia (brak zmian)."));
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
                                 if (report && report->hasChanges() && m_environment.notify)
                                     m_environment.notify(
                                         QStringLiteral("Zelvix Guard"),
                                         QStringLiteral("Wykryto zmiany w autostarcie od punktu odniesienia:\n") +
                                             report->summary());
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
                    showMessage(QStringLiteral("Błąd usuwania punktu odniesienia: ") + *failure);
                    return;
                }
                setActiveBaseline(std::nullopt);
                setBaselineDiffReport(std::nullopt);
                showMessage(QStringLiteral("Zapisany punkt odniesienia został usunięty."));
            });
    });
}

} // namespace zelvix
