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
        return t(LocalizedKey::shredderModeQuick);
    case ShredMode::secureZero:
        return t(LocalizedKey::shredderModeZero);
    case ShredMode::militaryDoD:
        return t(LocalizedKey::shredderModeDoD);
    }
    return {};
}

QString modeDescription(ShredMode mode)
{
    switch (mode) {
    case ShredMode::quickForce:
        return t(LocalizedKey::shredderModeQuickDesc);
    case ShredMode::secureZero:
        return t(LocalizedKey::shredderModeZeroDesc);
    case ShredMode::militaryDoD:
        return t(LocalizedKey::shredderModeDoDDesc);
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
    return t(LocalizedKey::shredderQueuedFiles, count);
}

QString totalSizeText(std::int64_t bytes)
{
    return t(LocalizedKey::shredderTotalSize, bytesText(bytes));
}

QString sizeText(std::optional<std::int64_t> bytes)
{
    return bytes ? bytesText(*bytes) : QString();
}

QString confirmMessage(int count, std::int64_t bytes)
{
    return t(LocalizedKey::shredderConfirmMessage, count, bytesText(bytes));
}

QString successMessage(int count, std::int64_t freedBytes)
{
    return t(LocalizedKey::shredderSuccessMessage, count, bytesText(freedBytes));
}

QString failureMessage(const QString& path, const QString& reason)
{
    if (reason.contains(path))
        return reason;
    return t(LocalizedKey::shredderItemFailed, path, reason);
}

QString partialFailureMessage(const QString& path, const QString& reason)
{
    return t(LocalizedKey::shredderItemPartlyShredded, path, reason);
}

QString percentText(double progress)
{
    return QString::number(static_cast<long long>(std::floor(progress * 100.0))) + QLatin1Char('%');
}

bool showsSuccessBanner(int lastShreddedCount, bool isShredding)
{
    return lastShreddedCount > 0 && !isShredding;
}

} // namespace zelvix::FileShredderPresenter
