/*
 * Sums up the quarantine records and formats single record fields for the vault screen. summarize
 * goes over the list once, and its result feeds the badge through topCategoryValue and
 * topCategoryLabel. The other functions each turn one value into text and depend on no earlier
 * call.
 */
#include "guard/VaultAndSettings/GuardVaultPresenter.h"

#include "texts/ByteSizes.h"
#include "DateFormat.h"
#include "guard-texts/GuardKindNames.h"
#include "NumberFormat.h"
#include "texts/Text.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace zelvix::GuardVaultPresenter {

VaultSummary summarize(const QList<QuarantineRecord>& records)
{
    VaultSummary summary;
    summary.count = records.size();
    // Groups in the order their first record appears, so a tie goes to the earliest.
    std::vector<std::pair<FindingCategory, qsizetype>> groups;
    for (const QuarantineRecord& record : records) {
        summary.totalBytes += record.fileSizeBytes;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == record.category; });
        if (group == groups.end())
            groups.emplace_back(record.category, 1);
        else
            ++group->second;
    }
    for (const auto& [category, count] : groups) {
        // The strict comparison lets the earlier group keep a tie: categories X, Y, Y, X give X 2
        // and Y 2, and X stays on top. Without records the loop does not run and topCategory stays
        // unset.
        if (count > summary.topCategoryCount) {
            summary.topCategory = category;
            summary.topCategoryCount = count;
        }
    }
    return summary;
}

QString title(qsizetype count)
{
    return t("guardVaultTitle"_key, count);
}

QString sizeText(qint64 bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

QString topCategoryValue(const VaultSummary& summary)
{
    // An empty summary gives "0×" here, while topCategoryLabel gives an empty text.
    return platform::NumberFormat::integer(summary.topCategoryCount) + QStringLiteral("×");
}

QString topCategoryLabel(const VaultSummary& summary)
{
    return summary.topCategory ? GuardKindNames::of(*summary.topCategory) : QString();
}

QString fileName(const QUrl& originalURL)
{
    // A folder's URL may end in "/": its name is still the last component.
    const QStringList parts = originalURL.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "/Users/me/Tool.app/" gives "Tool.app". A path of slashes alone has no parts, so it is
    // returned as it is.
    return parts.isEmpty() ? originalURL.path() : parts.last();
}

QString quarantinedAtText(const QDateTime& moment, const QLocale& locale)
{
    return platform::DateFormat::mediumDateShortTime(moment, locale);
}

QString permissionsText(qint64 bits)
{
    // Base 8 gives one digit to each group of three bits: 420 is 6×64 + 4×8 + 4, hence "644".
    return QString::number(bits, 8);
}

QString ownerText(quint32 uid, quint32 gid)
{
    return platform::NumberFormat::integer(uid) + QStringLiteral(" / ") +
           platform::NumberFormat::integer(gid);
}

QString digestText(const QString& sha256)
{
    return sha256.isEmpty() ? QStringLiteral("—") : sha256;
}

bool canCopyDigest(const QString& sha256)
{
    // The same test as in digestText, so the dash shown for an empty digest is not offered for
    // copying.
    return !sha256.isEmpty();
}

QString deleteAllTitle(qsizetype count)
{
    return t("guardVaultDeleteAll"_key, count);
}

QString deleteOneTitle(const QString& fileName)
{
    return t("guardVaultDeleteOne"_key, fileName);
}

} // namespace zelvix::GuardVaultPresenter
