/*
 * Words the shredder screen: mode titles, descriptions and symbols, queue counts and sizes, and
 * messages before and after a batch. The functions keep no state and build their result from the
 * arguments alone, so they can be called in any order. Sentences come from the text table through
 * t(), and byte counts in them are formatted by one shared helper.
 */
#include "file-tools/FileShredderPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

#include <cmath>

namespace zelvix::FileShredderPresenter {
namespace {

QString bytesText(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

} // namespace

QString modeTitle(ShredMode mode)
{
    switch (mode) {
    case ShredMode::quickForce:
        return t("shredderModeQuick"_key);
    case ShredMode::secureZero:
        return t("shredderModeZero"_key);
    case ShredMode::militaryDoD:
        return t("shredderModeDoD"_key);
    }
    // Reached only by a value outside the enumerators; the switch has no default case.
    return {};
}

QString modeDescription(ShredMode mode)
{
    switch (mode) {
    case ShredMode::quickForce:
        return t("shredderModeQuickDesc"_key);
    case ShredMode::secureZero:
        return t("shredderModeZeroDesc"_key);
    case ShredMode::militaryDoD:
        return t("shredderModeDoDDesc"_key);
    }
    return {};
}

QString modeSymbol(ShredMode mode)
{
    switch (mode) {
    case ShredMode::quickForce:
        return QStringLiteral("bolt.shield.fill");
    case ShredMode::secureZero:
        return QStringLiteral("lock.shield.fill");
    case ShredMode::militaryDoD:
        return QStringLiteral("checkmark.shield.fill");
    }
    return {};
}

QString queuedFilesText(int count)
{
    return t("shredderQueuedFiles"_key, count);
}

QString totalSizeText(std::int64_t bytes)
{
    return t("shredderTotalSize"_key, bytesText(bytes));
}

QString sizeText(std::optional<std::int64_t> bytes)
{
    // A measured size of zero still gets a text; only an unmeasured item gives an empty string.
    return bytes ? bytesText(*bytes) : QString();
}

QString confirmMessage(int count, std::int64_t bytes)
{
    return t("shredderConfirmMessage"_key, count, bytesText(bytes));
}

QString successMessage(int count, std::int64_t freedBytes)
{
    return t("shredderSuccessMessage"_key, count, bytesText(freedBytes));
}

QString failureMessage(const QString& path, const QString& reason)
{
    // An empty path counts as contained, so the reason is then returned alone.
    if (reason.contains(path))
        return reason;
    return t("shredderItemFailed"_key, path, reason);
}

QString partialFailureMessage(const QString& path, const QString& reason)
{
    // Does not return the reason alone as failureMessage may, since that would lose the statement
    // that the item is partly gone.
    return t("shredderItemPartlyShredded"_key, path, reason);
}

QString percentText(double progress)
{
    // Rounding down keeps "100%" back until progress reaches 1.0: 0.996 gives 99, where rounding
    // would give 100. The value is not clamped.
    return QString::number(static_cast<long long>(std::floor(progress * 100.0))) + QLatin1Char('%');
}

bool showsSuccessBanner(int lastShreddedCount, bool isShredding)
{
    return lastShreddedCount > 0 && !isShredding;
}

} // namespace zelvix::FileShredderPresenter
