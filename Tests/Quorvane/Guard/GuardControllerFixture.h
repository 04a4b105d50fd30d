#pragma once

#include "EventWait.h"
#include "FakeGuardEngineCalls.h"
#include "GuardViewModel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace zelvix::test {

/// Runs every event already posted, and those they post, without waiting on the clock.
inline void settle()
{
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

/// A finding the tests vary by title, flags and key.
inline GuardFinding makeFinding(const QString& title, bool quarantinable = true, bool quarantined = false,
                                const QString& allowlistKey = {})
{
    GuardFinding finding;
    finding.id = QUuid::createUuid();
    finding.title = title;
    finding.targetURL = QUrl::fromLocalFile(QStringLiteral("/home/user/Downloads/") + title);
    finding.isQuarantinable = quarantinable;
    finding.isQuarantined = quarantined;
    finding.allowlistKey = allowlistKey;
    return finding;
}

inline ScanSession makeSession(QList<GuardFinding> findings)
{
    ScanSession session;
    session.id = QUuid::createUuid();
    session.findings = std::move(findings);
    return session;
}

/// A controller over a fake engine and picker, with the scheduler's trigger kept for the test.
class GuardControllerFixture : public ::testing::Test
{
protected:
    GuardEnvironment environment()
    {
        GuardEnvironment made;
        made.engine = engine;
        made.pathPicker = picker;
        made.armAutoScanScheduler = [this](std::function<void()> trigger) {
            ++schedulerArmed;
            schedulerTrigger = std::move(trigger);
        };
        made.validateBatch = [this](const QList<QUrl>& targets) {
            vettedBatches.append(targets);
            if (batchRefusal)
                throw UserFacingError(*batchRefusal);
        };
        return made;
    }

    std::shared_ptr<FakeGuardEngineCalls> engine = std::make_shared<FakeGuardEngineCalls>();
    std::shared_ptr<FakePathPicker> picker = std::make_shared<FakePathPicker>();
    std::function<void()> schedulerTrigger;
    int schedulerArmed = 0;
    QList<QList<QUrl>> vettedBatches;
    std::optional<QString> batchRefusal;
    std::unique_ptr<GuardViewModel> controller = std::make_unique<GuardViewModel>(environment());
};

} // namespace zelvix::test
