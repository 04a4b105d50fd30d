/*
 * Finds the running version in the bundle around the executable and orders version strings by
 * their numeric parts. Comparison goes through numericComponents on both sides, so malformed parts
 * become 0 instead of raising an error.
 */
#include "updater/AppVersion.h"

#include "BundleInfo.h"

#include <QCoreApplication>
#include <QDir>

namespace zelvix {

// Read on the first call and kept until the process ends, so a bundle replaced meanwhile does not
// change the answer. The first call needs an existing QCoreApplication.
QString AppVersion::current()
{
    // The executable sits in Contents/MacOS of the bundle folder.
    static const QString version =
        fromBundleContents(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    return version;
}

QString AppVersion::fromBundleContents(const QString& contentsFolder)
{
    return platform::BundleInfo::readContents(contentsFolder)
        .shortVersion()
        .value_or(QStringLiteral("0.0.0"));
}

namespace {

std::int64_t componentValue(QStringView part)
{
    qsizetype digitsStart = 0;
    if (part.startsWith(u'+') || part.startsWith(u'-'))
        digitsStart = 1;
    if (digitsStart == part.size())
        return 0;
    // Checked by hand because toLongLong would accept spaces around the number; here " 5" counts
    // as 0.
    for (qsizetype i = digitsStart; i < part.size(); ++i) {
        if (part[i] < u'0' || part[i] > u'9')
            return 0;
    }
    // QString's own conversion accepts a leading "+" and refuses values past 64 bits.
    bool ok = false;
    const qlonglong value = part.toLongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

QList<std::int64_t> AppVersion::numericComponents(const QString& version)
{
    QList<std::int64_t> components;
    for (QStringView part : QStringView(version).split(u'.', Qt::SkipEmptyParts))
        components.append(componentValue(part));
    return components;
}

int AppVersion::compare(const QString& left, const QString& right)
{
    const QList<std::int64_t> leftParts = numericComponents(left);
    const QList<std::int64_t> rightParts = numericComponents(right);
    const qsizetype count = std::max(leftParts.size(), rightParts.size());
    for (qsizetype i = 0; i < count; ++i) {
        // "1.10" against "1.9" gives 1, since 10 > 9 as numbers, and "1.2" against "1.2.0" gives
        // 0.
        const std::int64_t l = i < leftParts.size() ? leftParts[i] : 0;
        const std::int64_t r = i < rightParts.size() ? rightParts[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace zelvix
