/*
 * Converts the vault's records and the hardening report into the items QML draws, and makes the
 * model behind a settings screen. The object holds no state: each conversion works from its
 * arguments, leaving wording, sizes and tints to the presenters and text tables and only putting
 * the parts together here.
 */
#include "GuardScreenPresenters.h"

#include "GuardHardeningRow.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardSettingsModel.h"
#include "guard/VaultAndSettings/GuardSettingsPresenter.h"
#include "GuardVaultCard.h"
#include "guard/VaultAndSettings/GuardVaultPresenter.h"
#include "HardeningAuditReport.h"
#include "NumberFormat.h"
#include "QuarantineRecord.h"

#include <QLocale>
#include <QQmlEngine>

namespace zelvix {

GuardScreenPresenters::GuardScreenPresenters(QObject* parent) : QObject(parent) {}

GuardVaultSummaryItem GuardScreenPresenters::vaultSummary(const GuardVaultList& records) const
{
    using namespace GuardVaultPresenter;
    // The totals are taken once, so the number, the title and the size all describe the same
    // reading of the records.
    const VaultSummary summary = summarize(records.records());
    // The item is filled by position, so this order must follow its fields. The count is cast
    // because braces refuse an implicit narrowing to int.
    return {int(summary.count),
            title(summary.count),
            summary.count > 0,
            platform::NumberFormat::integer(summary.count),
            sizeText(summary.totalBytes),
            topCategoryValue(summary),
            topCategoryLabel(summary),
            deleteAllTitle(summary.count)};
}

QList<GuardVaultCard> GuardScreenPresenters::vaultCards(const GuardVaultList& records) const
{
    using namespace GuardVaultPresenter;
    QList<GuardVaultCard> cards;
    for (const QuarantineRecord& record : records.records()) {
        GuardVaultCard card;
        card.id = record.id.toString(QUuid::WithoutBraces);
        card.fileName = fileName(record.originalURL);
        card.originalPath = record.originalURL.path();
        card.categoryName = GuardKindNames::of(record.category);
        card.threatName = GuardKitTexts::worded(record.threat());
        card.sizeText = sizeText(record.fileSizeBytes);
        // A default QLocale is made for each card, so the time follows the application's default
        // locale at the moment of the call.
        card.timeText = quarantinedAtText(record.quarantinedAt, QLocale());
        card.sha256 = record.sha256;
        card.digestText = digestText(record.sha256);
        card.canCopyDigest = canCopyDigest(record.sha256);
        card.ownerText = ownerText(record.originalOwnerUID, record.originalOwnerGID);
        card.permissionsText = permissionsText(record.originalPosixPermissions);
        card.vaultPath = record.vaultURL.path();
        // Uses the name set above, so fileName has to be filled in first.
        card.deleteTitle = deleteOneTitle(card.fileName);
        cards.append(card);
    }
    return cards;
}

QString GuardScreenPresenters::quarantineCountText(int count, const QString&) const
{
    return GuardSettingsPresenter::quarantineCountText(count);
}

GuardHardeningHeaderItem GuardScreenPresenters::hardeningHeader(const GuardHardeningReportItem& item) const
{
    const std::optional<HardeningAuditReport>& report = item.record();
    if (!report)
        return {};
    // Checks that could not be run are counted in the text, while the tint follows from the score
    // alone.
    return {true, GuardSettingsPresenter::hardeningScoreText(report->score, report->grade, report->unavailableCount()),
            GuardSettingsPresenter::hardeningTint(report->score)};
}

QList<GuardHardeningRow> GuardScreenPresenters::hardeningRows(const GuardHardeningReportItem& item) const
{
    QList<GuardHardeningRow> rows;
    if (!item.record())
        return rows;
    const QList<HardeningCheckItem>& checks = item.record()->items;
    for (qsizetype i = 0; i < checks.size(); ++i) {
        const HardeningCheckItem& check = checks[i];
        // Symbol, tint and status come from one mark, so a row can't pair the symbol of one
        // outcome with the words of another.
        const GuardSettingsPresenter::HardeningMark mark = GuardSettingsPresenter::hardeningMark(
            check.isAvailable, check.isPassed, GuardKitTexts::worded(check.statusDescription));
        // With three checks, i + 1 is 1, 2 and 3 against a size of 3, so the first two rows get a
        // divider and the last does not. A single check gets none.
        rows.append(GuardHardeningRow{check.id, GuardKitTexts::worded(check.title),
                                      GuardKindNames::of(check.category), mark.symbol, mark.tint, mark.status,
                                      i + 1 < checks.size()});
    }
    return rows;
}

GuardSettingsModel* GuardScreenPresenters::newSettingsModel(QObject* owner) const
{
    auto* model = new GuardSettingsModel(owner);
    // QML may otherwise take over and collect an object returned from an invokable method. This
    // leaves its lifetime to `owner`, its QObject parent.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

} // namespace zelvix
