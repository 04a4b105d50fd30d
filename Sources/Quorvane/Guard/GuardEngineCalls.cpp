#include "GuardEngineCalls.h"

#include "GuardEngine.h"

namespace zelvix {
namespace {

class ForwardingGuardEngineCalls final : public GuardEngineCalls
{
public:
    explicit ForwardingGuardEngineCalls(GuardEngine& engine) : m_engine(engine) {}

    std::optional<ScanSession> latestSession() const override { return m_engine.latestSession(); }
    GuardShieldStatus shieldStatus() const override { return m_engine.shieldStatus(); }
    QFuture<ScanSession> scan(const ScanScope& scope, ProgressHandler onProgress) override
    {
        return m_engine.scan(scope, std::move(onProgress));
    }
    QFuture<void> cancelScan() override { return m_engine.cancelScan(); }
    QFuture<QuarantineRecord> quarantine(const GuardFinding& finding) override
    {
        return m_engine.quarantine(finding);
    }
    QFuture<void> restore(const QuarantineRecord& record) override { return m_engine.restore(record); }
    QFuture<void> permanentlyDelete(const QuarantineRecord& record) override
    {
        return m_engine.permanentlyDelete(record);
    }
    QFuture<QList<QuarantineRecord>> getQuarantinedItems() override { return m_engine.getQuarantinedItems(); }
    QFuture<bool> addToAllowlist(const QString& key) override { return m_engine.addToAllowlist(key); }
    QFuture<std::optional<SystemBaselineSnapshot>> getActiveBaseline() override
    {
        return m_engine.getActiveBaseline();
    }
    QFuture<SystemBaselineSnapshot> createBaselineSnapshot() override
    {
        return m_engine.createBaselineSnapshot();
    }
    QFuture<std::optional<BaselineDiffReport>> diffCurrentAgainstBaseline() override
    {
        return m_engine.diffCurrentAgainstBaseline();
    }
    QFuture<void> clearBaselineSnapshot() override { return m_engine.clearBaselineSnapshot(); }

private:
    GuardEngine& m_engine;
};

} // namespace

std::shared_ptr<GuardEngineCalls> GuardEngineCalls::forEngine(GuardEngine& engine)
{
    return std::make_shared<ForwardingGuardEngineCalls>(engine);
}

} // namespace zelvix
