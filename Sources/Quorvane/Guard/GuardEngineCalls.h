#pragma once

#include "BaselineDiffReport.h"
#include "GuardShieldStatus.h"
#include "QuarantineRecord.h"
#include "ScanProgress.h"
#include "ScanScope.h"
#include "ScanSession.h"
#include "SystemBaselineSnapshot.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zelvix {

class GuardEngine;

/// The security engine as the Guard controller calls it. Futures finish on the engine's
/// threads and rethrow the engine's errors; the two readers answer at once on any thread.
/// `host()` forwards to the engine; tests complete the futures of a fake by hand.
class GuardEngineCalls
{
public:
    using ProgressHandler = std::function<void(const ScanProgress&)>;

    virtual ~GuardEngineCalls() = default;

    virtual std::optional<ScanSession> latestSession() const = 0;
    virtual GuardShieldStatus shieldStatus() const = 0;

    /// `onProgress` may be called on any thread.
    virtual QFuture<ScanSession> scan(const ScanScope& scope, ProgressHandler onProgress) = 0;
    virtual QFuture<void> cancelScan() = 0;

    virtual QFuture<QuarantineRecord> quarantine(const GuardFinding& finding) = 0;
    virtual QFuture<void> restore(const QuarantineRecord& record) = 0;
    virtual QFuture<void> permanentlyDelete(const QuarantineRecord& record) = 0;
    virtual QFuture<QList<QuarantineRecord>> getQuarantinedItems() = 0;
    virtual QFuture<bool> addToAllowlist(const QString& key) = 0;

    virtual QFuture<std::optional<SystemBaselineSnapshot>> getActiveBaseline() = 0;
    virtual QFuture<SystemBaselineSnapshot> createBaselineSnapshot() = 0;
    virtual QFuture<std::optional<BaselineDiffReport>> diffCurrentAgainstBaseline() = 0;
    virtual QFuture<void> clearBaselineSnapshot() = 0;

    /// Forwards to `engine`, which must outlive every caller (the shared engine does).
    static std::shared_ptr<GuardEngineCalls> forEngine(GuardEngine& engine);
};

} // namespace zelvix
