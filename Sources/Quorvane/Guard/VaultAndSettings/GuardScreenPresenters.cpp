#include "GuardScreenPresenters.h"

#include "GuardKindNames.h"
#include "GuardModelDecodingError.h"
#include "GuardSettingsModel.h"
#include "GuardSettingsPresenter.h"
#include "GuardVaultPresenter.h"
#include "HardeningAuditReport.h"
#include "NumberFormat.h"
#include "QuarantineRecord.h"

#include <QJSValue>
#include <QJsonValue>
#include <QLocale>
#include <QQmlEngine>

#include <optional>

namespace zelvix {
namespace {

/// The controller hands records over with ISO 8601 dates.
const GuardDecodingContext kScreenContext{QString(), platform::JsonDateForm::iso8601};

template <typename Record> std::optional<Record> decoded(const QVariant& value)
{
    // A map QML passes on as it read it arrives as a script value.
    const QVariant plain =
        value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    if (!plain.isValid() || plain.isNull())
        return std::nullopt;
    try {
        return Record::fromJson(QJsonValue::fromVariant(plain), kScreenContext);
    } catch (const GuardModelDecodingError&) {
        return std::nullopt;
    }
}

QList<QuarantineRecord> decodedRecords(const QVariantList& values)
{
    QList<QuarantineRecord> records;
    for (const QVariant& value : values) {
        if (auto record = decoded<QuarantineRecord>(value))
            records.append(*record);
    }
    return records;
}

} // namespace

GuardScreenPresenters::GuardScreenPresenters(QObject* parent) : QObject(parent) {}

QVariantMap GuardScreenPresenters::vaultSummary(const QVariantList& records) const
{
    using namespace GuardVaultPresenter;
    const VaultSummary summary = summarize(decodedRecords(records));
    return {
        {QStringLiteral("count"), int(summary.count)},
        {QStringLiteral("title"), title(summary.count)},
        {QStringLiteral("hasItems"), summary.count > 0},
        {QStringLiteral("countText"), platform::NumberFormat::integer(summary.count)},
        {QStringLiteral("sizeText"), sizeText(summary.totalBytes)},
        {QStringLiteral("topValue"), topCategoryValue(summary)},
        {QStringLiteral("topLabel"), topCategoryLabel(summary)},
        {QStringLiteral("deleteAllTitle"), deleteAllTitle(summary.count)},
    };
}

QVariantMap GuardScreenPresenters::vaultCard(const QVariant& value) const
{
    using namespace GuardVaultPresenter;
    const auto record = decoded<QuarantineRecord>(value);
    if (!record)
        return {};
    const QString name = fileName(record->originalURL);
    return {
        {QStringLiteral("id"), record->id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("fileName"), name},
        {QStringLiteral("originalPath"), record->originalURL.path()},
        {QStringLiteral("categoryName"), GuardKindNames::of(record->category)},
        {QStringLiteral("threatName"), record->threatName},
        {QStringLiteral("sizeText"), sizeText(record->fileSizeBytes)},
        {QStringLiteral("timeText"), quarantinedAtText(record->quarantinedAt, QLocale())},
        {QStringLiteral("sha256"), record->sha256},
        {QStringLiteral("digestText"), digestText(record->sha256)},
        {QStringLiteral("canCopyDigest"), canCopyDigest(record->sha256)},
        {QStringLiteral("ownerText"), ownerText(record->originalOwnerUID, record->originalOwnerGID)},
        {QStringLiteral("permissionsText"), permissionsText(record->originalPosixPermissions)},
        {QStringLiteral("vaultPath"), record->vaultURL.path()},
        {QStringLiteral("deleteTitle"), deleteOneTitle(name)},
    };
}

QString GuardScreenPresenters::quarantineCountText(int count) const
{
    return GuardSettingsPresenter::quarantineCountText(count);
}

QVariantMap GuardScreenPresenters::hardeningHeader(const QVariant& value) const
{
    const auto report = decoded<HardeningAuditReport>(value);
    if (!report)
        return {{QStringLiteral("hasReport"), false}};
    return {{QStringLiteral("hasReport"), true},
            {QStringLiteral("scoreText"),
             GuardSettingsPresenter::hardeningScoreText(report->score, report->grade, report->unavailableCount())},
            {QStringLiteral("tint"), GuardSettingsPresenter::hardeningTint(report->score)}};
}

QVariantMap GuardScreenPresenters::hardeningMark(const QVariant& item) const
{
    const QVariantMap map = item.toMap();
    const GuardSettingsPresenter::HardeningMark mark = GuardSettingsPresenter::hardeningMark(
        map.value(QStringLiteral("isAvailable"), true).toBool(), map.value(QStringLiteral("isPassed")).toBool(),
        map.value(QStringLiteral("statusDescription")).toString());
    return {{QStringLiteral("symbol"), mark.symbol},
            {QStringLiteral("tint"), mark.tint},
            {QStringLiteral("status"), mark.status}};
}

QString GuardScreenPresenters::statusChipTint(const QString& status) const
{
    return GuardSettingsPresenter::statusChipTint(status);
}

GuardSettingsModel* GuardScreenPresenters::newSettingsModel(QObject* owner) const
{
    auto* model = new GuardSettingsModel(owner);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

} // namespace zelvix
