/*
 * Stands in for the guard engine and the file picker so that a test controls when, in what order
 * and with what outcome each engine call ends. A call made through the fake engine is counted,
 * stored in the list for its operation together with its argument, and answered with an unfinished
 * future. The test then takes the entry from the list and makes it succeed or fail, which
 * completes the future the caller holds. The picker differs: its answer is already finished when
 * it is returned.
 */
#pragma once

#include "GuardEngineCalls.h"
#include "GuardEnvironment.h"
#include "UserFacingError.h"

#include <QPromise>

#include <memory>
#include <mutex>

namespace zelvix::test {

/// One engine call the test finishes by hand, in whatever order it chooses.
template <typename T> class PendingCall
{
public:
    // Started at once, so the caller sees a running future until the test settles it.
    PendingCall() : m_promise(std::make_shared<QPromise<T>>()) { m_promise->start(); }
    QFuture<T> future() const { return m_promise->future(); }

    // A template of its own, because a plain "const T&" parameter would not compile for
    // PendingCall<void>; U is looked at when the method is used.
    template <typename U = T> void succeed(const U& value)
    {
        m_promise->addResult(value);
        m_promise->finish();
    }
    // For calls without a value. With another T the future would finish holding no result.
    void succeed() { m_promise->finish(); }
    // The error is stored in the future and thrown again where the caller reads or waits for the
    // result. finish() is still needed after it, or the future would stay running.
    void fail(const QString& description)
    {
        m_promise->setException(std::make_exception_ptr(UserFacingError(description)));
        m_promise->finish();
    }

private:
    // QPromise cannot be copied, but the lists below hold calls by value. Sharing it means that
    // settling a copy settles the future already handed out.
    std::shared_ptr<QPromise<T>> m_promise;
};

/// The engine as the controller sees it: every call is recorded and left pending.
class FakeGuardEngineCalls final : public GuardEngineCalls
{
public:
    // Keeps the progress handler as well, so a test can report progress itself while the scan is
    // pending.
    struct ScanCall
    {
        ScanScope scope;
        ProgressHandler onProgress;
        PendingCall<ScanSession> result;
    };

    // The session and the shields are plain values the test sets; reading them returns at once and
    // is not counted as a call.
    std::optional<ScanSession> engineSession;
    GuardShieldStatus engineShields;
    int calls = 0;

    // One list for each operation, in call order, so the last entry is the latest request.
    QList<std::shared_ptr<ScanCall>> scans;
    QList<PendingCall<void>> cancels;
    QList<std::pair<GuardFinding, PendingCall<QuarantineRecord>>> quarantines;
    QList<std::pair<QuarantineRecord, PendingCall<void>>> restores;
    QList<std::pair<QuarantineRecord, PendingCall<void>>> deletions;
    QList<PendingCall<QList<QuarantineRecord>>> listings;
    QList<std::pair<QString, PendingCall<bool>>> allowlistings;
    QList<PendingCall<std::optional<SystemBaselineSnapshot>>> baselineReads;
    QList<PendingCall<SystemBaselineSnapshot>> baselineCreations;
    QList<PendingCall<std::optional<BaselineDiffReport>>> baselineDiffs;
    QList<PendingCall<void>> baselineClears;

    std::optional<ScanSession> latestSession() const override { return engineSession; }
    GuardShieldStatus shieldStatus() const override { return engineShields; }

    QFuture<ScanSession> scan(const ScanScope& scope, ProgressHandler onProgress) override
    {
        ++calls;
        auto call = std::make_shared<ScanCall>(ScanCall{scope, std::move(onProgress), {}});
        scans.append(call);
        return call->result.future();
    }
    QFuture<void> cancelScan() override { return record(cancels); }
    QFuture<QuarantineRecord> quarantine(const GuardFinding& finding) override
    {
        return recordWith(quarantines, finding);
    }
    QFuture<void> restore(const QuarantineRecord& record) override { return recordWith(restores, record); }
    QFuture<void> permanentlyDelete(const QuarantineRecord& record) override
    {
        return recordWith(deletions, record);
    }
    QFuture<QList<QuarantineRecord>> getQuarantinedItems() override { return record(listings); }
    QFuture<bool> addToAllowlist(const QString& key) override { return recordWith(allowlistings, key); }
    QFuture<std::optional<SystemBaselineSnapshot>> getActiveBaseline() override
    {
        return record(baselineReads);
    }
    QFuture<SystemBaselineSnapshot> createBaselineSnapshot() override { return record(baselineCreations); }
    QFuture<std::optional<BaselineDiffReport>> diffCurrentAgainstBaseline() override
    {
        return record(baselineDiffs);
    }
    QFuture<void> clearBaselineSnapshot() override { return record(baselineClears); }

private:
    // T follows from the list, so a call stored in the wrong list fails to compile. The future
    // comes from the stored entry and shares its promise.
    template <typename T> QFuture<T> record(QList<PendingCall<T>>& list)
    {
        ++calls;
        list.append(PendingCall<T>());
        return list.last().future();
    }
    template <typename A, typename T>
    QFuture<T> recordWith(QList<std::pair<A, PendingCall<T>>>& list, const A& argument)
    {
        ++calls;
        list.append({argument, PendingCall<T>()});
        return list.last().second.future();
    }
};

/// Answers with what the test put in `next`; counts its questions.
class FakePathPicker final : public PathPicker
{
public:
    QList<QUrl> next;
    QStringList titles;
    QStringList messages;

    QFuture<QList<QUrl>> pickFilesAndFolders(const QString& buttonTitle, const QString& message) override
    {
        titles.append(buttonTitle);
        messages.append(message);
        PendingCall<QList<QUrl>> answer;
        // `next` is not used up: the same answer is given until the test changes it, and an empty
        // list is answered as an empty choice.
        answer.succeed(next);
        return answer.future();
    }
};

} // namespace zelvix::test
