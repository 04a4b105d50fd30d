#pragma once

#include "BaselineDiffReport.h"
#include "FindingCategory.h"
#include "PersistenceScanItem.h"
#include "QuarantineRecord.h"
#include "QuarantineRestoreOutcome.h"
#include "QuarantineTarget.h"
#include "SystemBaselineSnapshot.h"

#include <QList>
#include <QUrl>

#include <optional>

namespace zelvix {

/// The Guard engine's stores: the quarantine vault and the persistence baseline. Throwing
/// members throw the stores' own errors; the engine passes them on unchanged.
class GuardVault
{
public:
    virtual ~GuardVault() = default;

    virtual QuarantineRecord isolate(const QuarantineTarget& target, const GuardSentence& threat,
                                     FindingCategory category) = 0;
    virtual QuarantineRestoreOutcome restore(const QuarantineRecord& record) = 0;
    virtual void permanentlyDelete(const QuarantineRecord& record) = 0;
    virtual QList<QuarantineRecord> quarantinedItems() = 0;

    virtual std::optional<SystemBaselineSnapshot> activeBaseline() = 0;
    virtual SystemBaselineSnapshot createBaseline(const QList<PersistenceScanItem>& items) = 0;
    /// Nothing without a baseline.
    virtual std::optional<BaselineDiffReport>
    diffAgainstBaseline(const QList<PersistenceScanItem>& items) = 0;
    virtual void clearBaseline() = 0;
};

} // namespace zelvix
