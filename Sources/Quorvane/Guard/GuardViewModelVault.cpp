/*
 * Moves findings into the quarantine vault and back, deletes vault records for good, and takes
 * trusted findings off display. The engine does the work; after a success the controller reloads
 * its list of records and, for a move or a restore, publishes the engine's session and then its
 * shields. Findings trusted since the last scan are remembered in m_trustedSinceScan and filtered
 * out of the sessions published here. The methods that take an id as text look the item up in the
 * held data and do nothing when it is absent.
 */
#include "shared/BackgroundWork.h"
#include "guard/GuardFutureOutcome.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardPreferences.h"
#include "guard/GuardVaultPurgeText.h"
#include "GuardViewModel.h"
#include "SafetyError.h"
#include "texts/Text.h"

namespace zelvix {

void GuardViewModel::quarantine(const GuardFinding& finding)
{
    // Only a finding whose target is the threat itself may move; the engine would refuse any
    // other, so it never gets the request.
    if (!finding.isQuarantinable) {
        // Borrows the sentence SafetyError has for a protected path and puts it in the same
        // message as an engine failure, so a refusal made here reads like one made there.
        showMessage(t(
            "guardQuarantineFailed"_key,
            GuardKitTexts::worded(SafetyError::systemProtectedPath(finding.targetURL.path()).sentence())));
        return;
    }
    // The finding is captured by value, since the reference may point into a session that is
    // replaced before the task runs.
    inTask([this, finding] {
        BackgroundWork::whenDone(m_environment.engine->quarantine(finding), this,
                                 [this](QFuture<QuarantineRecord> done) {
                                     if (const auto failure = GuardFutureOutcome::failureSentenceOf(done)) {
                                         showMessage(t("guardQuarantineFailed"_key,
                                                       GuardKitTexts::worded(*failure)));
                                         return;
                                     }
                                     refreshQuarantineList();
                                     // The session must be published before the shields:
                                     // publishEngineShields counts the active threats in
                                     // m_latestSession, and the other order would count the
                                     // finding just moved.
                                     publishEngineSession(m_environment.engine->latestSession());
                                     publishEngineShields();
                                 });
    });
}

void GuardViewModel::quarantineAll(const QList<GuardFinding>& findings)
{
    QList<GuardFinding> movable;
    QList<QUrl> targets;
    for (const GuardFinding& finding : findings) {
        // Findings that may not move or are no longer active are passed over in silence. Of three
        // findings, one not quarantinable and one inactive, only the third is validated and moved.
        if (finding.isQuarantinable && GuardFindings::isActive(finding)) {
            movable.append(finding);
            targets.append(finding.targetURL);
        }
    }
    if (movable.isEmpty())
        return;
    // The whole batch is validated before the first move, so one refused target leaves every file
    // where it is instead of half the batch moved.
    try {
        m_environment.validateBatch(targets);
    } catch (const GuardSentenceError& refusal) {
        showMessage(t("guardQuarantineFailed"_key, GuardKitTexts::worded(refusal.sentence())));
        return;
    } catch (const UserFacingError& refusal) {
        showMessage(t("guardQuarantineFailed"_key, refusal.description()));
        return;
    }
    // Each finding gets its own request and its own outcome, so one failure does not hold back the
    // rest. The loop walks a separate list, as the one passed in may belong to the session that a
    // finished move replaces.
    for (const GuardFinding& finding : std::as_const(movable))
        quarantine(finding);
}

void GuardViewModel::restore(const QuarantineRecord& record)
{
    // Spared before the move, since the live watch may see the file land before the engine
    // has answered.
    const QString path = record.originalURL.path();
    // The digest is stored with the path because the live check spares a file only while its
    // content still matches; another file landing at the same path is checked as usual. Without a
    // clock in the environment the system time is used.
    m_restoredFiles.add(path, record.sha256,
                        m_environment.now ? m_environment.now() : QDateTime::currentDateTime());
    inTask([this, record, path] {
        BackgroundWork::whenDone(m_environment.engine->restore(record), this,
                                 [this, path](QFuture<QuarantineRestoreOutcome> done) {
                                     if (const auto failure = GuardFutureOutcome::failureSentenceOf(done)) {
                                         // The restore failed, so the exemption is withdrawn and
                                         // does not wait for whatever appears at that path later.
                                         m_restoredFiles.remove(path);
                                         showMessage(t("guardRestoreFailed"_key,
                                                       GuardKitTexts::worded(*failure)));
                                         return;
                                     }
                                     // The file is back, but not with every bit it had.
                                     if (done.resultCount() > 0 && done.result().droppedModeBits != 0)
                                         showMessage(t("guardRestoreDroppedSetId"_key, path));
                                     // Also reached after the warning about dropped mode bits,
                                     // since the restore itself succeeded.
                                     refreshQuarantineList();
                                     // The engine took the restored file's finding off the active list.
                                     publishEngineSession(m_environment.engine->latestSession());
                                     publishEngineShields();
                                 });
    });
}

void GuardViewModel::deleteRecord(const QuarantineRecord& record)
{
    inTask([this, record] {
        BackgroundWork::whenDone(m_environment.engine->permanentlyDelete(record), this,
                                 [this](QFuture<void> done) {
                                     if (const auto failure = GuardFutureOutcome::failureSentenceOf(done)) {
                                         showMessage(t("guardDeleteFailed"_key,
                                                       GuardKitTexts::worded(*failure)));
                                         return;
                                     }
                                     // Only the list of records is reloaded; a deletion from the
                                     // vault leaves the session and the threat count as they are.
                                     refreshQuarantineList();
                                 });
    });
}

void GuardViewModel::refreshQuarantineList()
{
    // An empty std::function tests as false, so nothing further runs after the reload.
    loadQuarantineList({});
}

void GuardViewModel::loadQuarantineList(std::function<void()> then)
{
    inTask([this, then = std::move(then)] {
        BackgroundWork::whenDone(m_environment.engine->getQuarantinedItems(), this,
                                 [this, then](QFuture<QList<QuarantineRecord>> done) {
                                     // A failed read keeps the list on display and also skips the
                                     // follow-up, which would otherwise act on an outdated list.
                                     if (GuardFutureOutcome::failureOf(done))
                                         return;
                                     m_quarantinedItems = done.result();
                                     emit quarantinedItemsChanged();
                                     if (then)
                                         then();
                                 });
    });
}

void GuardViewModel::purgeAgedVaultItems()
{
    const qint64 days = m_environment.preferences->maxQuarantineAgeDays();
    // An age of zero or less turns the purge off; without this check, zero would make every record
    // stored before now count as aged.
    if (days <= 0)
        return;
    const QDateTime limit = m_environment.now().addDays(-days);
    QStringList removed;
    // Walks a copy, because a finished deletion reloads m_quarantinedItems.
    for (const QuarantineRecord& record : QList<QuarantineRecord>(m_quarantinedItems)) {
        // The comparison is strict. With a limit of 30 days, a record 30 days and one minute old
        // is deleted, while one exactly 30 days old stays.
        if (record.quarantinedAt < limit) {
            deleteRecord(record);
            removed.append(record.originalURL.fileName());
        }
    }
    // Deleting for good what the user once kept is said, with what went; a failure's own
    // message follows if one fails.
    if (!removed.isEmpty())
        showMessage(GuardVaultPurgeText::message(days, removed));
}

void GuardViewModel::trustItem(const GuardFinding& finding)
{
    dropTrusted(finding, false);
}

void GuardViewModel::markAsFalsePositive(const GuardFinding& finding)
{
    dropTrusted(finding, true);
}

// Shared by trustItem and markAsFalsePositive, which differ only in confirm: with true a message
// names the finding, with false it disappears without one.
void GuardViewModel::dropTrusted(const GuardFinding& finding, bool confirm)
{
    // The key the finding's stage checks, which is not always the target's path.
    inTask([this, finding, confirm] {
        const QString key = GuardFindings::allowlistKeyOf(finding);
        BackgroundWork::whenDone(
            m_environment.engine->addToAllowlist(key), this, [this, finding, confirm](QFuture<bool>) {
                // Remembered by id as well as removed below, so a session fetched from the engine
                // later, for instance after a quarantine, does not bring the finding back.
                m_trustedSinceScan.insert(finding.id);
                if (m_latestSession) {
                    m_latestSession->findings.removeIf(
                        [&](const GuardFinding& f) { return f.id == finding.id; });
                    emit latestSessionChanged();
                    // Needed because the count in the shield status is a stored number and does
                    // not follow the list of findings by itself.
                    recountActiveThreats();
                }
                if (confirm) {
                    showMessage(t("guardMarkedFalsePositive"_key, GuardKitTexts::worded(finding.title)));
                }
            });
    });
}

// Takes the session by value, so the filter trims its own copy. An empty optional is published too
// and clears the session on display.
void GuardViewModel::publishEngineSession(std::optional<ScanSession> session)
{
    if (session) {
        session->findings.removeIf(
            [this](const GuardFinding& f) { return m_trustedSinceScan.contains(f.id); });
    }
    m_latestSession = std::move(session);
    emit latestSessionChanged();
}

void GuardViewModel::publishEngineShields()
{
    // Takes over the engine's whole status, then replaces its count with that of the filtered
    // session. With five active findings, one of them trusted since the scan, four are shown.
    // Without a session the engine's own count stands.
    m_shieldStatus = m_environment.engine->shieldStatus();
    if (m_latestSession)
        m_shieldStatus.activeThreatsCount = GuardFindings::activeCount(m_latestSession->findings);
    emit shieldStatusChanged();
}

void GuardViewModel::recountActiveThreats()
{
    // Touches only the count and leaves the shield flags alone, unlike publishEngineShields.
    // Without a session the count is zero.
    m_shieldStatus.activeThreatsCount =
        m_latestSession ? GuardFindings::activeCount(m_latestSession->findings) : 0;
    emit shieldStatusChanged();
}

std::optional<GuardFinding> GuardViewModel::findingWithId(const QString& id) const
{
    if (!m_latestSession)
        return std::nullopt;
    // A text that is not a valid UUID becomes the null QUuid, so it can match only a finding whose
    // own id is null.
    const QUuid uuid(id);
    for (const GuardFinding& finding : m_latestSession->findings) {
        if (finding.id == uuid)
            return finding;
    }
    return std::nullopt;
}

std::optional<QuarantineRecord> GuardViewModel::recordWithId(const QString& id) const
{
    const QUuid uuid(id);
    for (const QuarantineRecord& record : m_quarantinedItems) {
        // The record is returned as a copy, so it stays valid when a reload replaces the list.
        if (record.id == uuid)
            return record;
    }
    return std::nullopt;
}

void GuardViewModel::quarantineFinding(const QString& findingId)
{
    if (const auto finding = findingWithId(findingId))
        quarantine(*finding);
}

void GuardViewModel::quarantineAllFindings()
{
    if (m_latestSession)
        quarantineAll(m_latestSession->findings);
}

void GuardViewModel::trustFinding(const QString& findingId)
{
    if (const auto finding = findingWithId(findingId))
        trustItem(*finding);
}

void GuardViewModel::markFindingAsFalsePositive(const QString& findingId)
{
    if (const auto finding = findingWithId(findingId))
        markAsFalsePositive(*finding);
}

void GuardViewModel::restoreRecord(const QString& recordId)
{
    if (const auto record = recordWithId(recordId))
        restore(*record);
}

void GuardViewModel::deleteVaultRecord(const QString& recordId)
{
    if (const auto record = recordWithId(recordId))
        deleteRecord(*record);
}

void GuardViewModel::deleteAllVaultRecords()
{
    // From a copy: each finished deletion reloads the list.
    const QList<QuarantineRecord> records = m_quarantinedItems;
    // Every record gets a request of its own, so a deletion that fails shows its message and the
    // others still go ahead.
    for (const QuarantineRecord& record : records)
        deleteRecord(record);
}

} // namespace zelvix
