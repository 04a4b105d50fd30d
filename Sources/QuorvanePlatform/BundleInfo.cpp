#include "BundleInfo.h"

#include "PropertyList.h"

#include <QHash>

#include <unistd.h>

namespace zelvix::platform {

BundleInfo BundleInfo::read(const QString& bundlePath, std::int64_t maxBytes)
{
    return readContents(bundlePath + QStringLiteral("/Contents"), maxBytes);
}

BundleInfo BundleInfo::readContents(const QString& contentsFolder, std::int64_t maxBytes)
{
    const PropertyListFile file =
        PropertyList::readFile(contentsFolder + QStringLiteral("/Info.plist"), maxBytes);
    return BundleInfo(file.dictionary().value_or(PropertyListDictionary()));
}

QString BundleInfo::bundleOfExecutable(const QString& executablePath)
{
    const QStringList parts = executablePath.split(QLatin1Char('/'));
    // "", ..., "<X>.app", "Contents", "MacOS", "<executable>"
    const qsizetype n = parts.size();
    if (n < 5 || parts[n - 1].isEmpty() || parts[n - 2] != QLatin1String("MacOS") ||
        parts[n - 3] != QLatin1String("Contents") || !parts[n - 4].endsWith(QLatin1String(".app")) ||
        parts[n - 4].size() <= 4)
        return {};
    return parts.first(n - 3).join(QLatin1Char('/'));
}

std::vector<ProcessStatRecord> BundleInfo::runningInstances(const QString& identifier)
{
    return runningInstances(identifier, ProcessTable::system(), ::getuid());
}

std::vector<ProcessStatRecord> BundleInfo::runningInstances(const QString& identifier, ProcessTable& table,
                                                            std::uint32_t userId)
{
    std::vector<ProcessStatRecord> instances;
    if (identifier.isEmpty())
        return instances;
    const auto processes = table.snapshot();
    if (!processes)
        return instances;
    // Several processes usually share one bundle: read each Info.plist once.
    QHash<QString, std::optional<QString>> identifiers;
    for (const ProcessStatRecord& process : *processes) {
        if (process.ownerUid != userId || process.isKernelThread || process.state == 'Z')
            continue;
        auto executable = table.executablePath(process.pid);
        if (!executable)
            continue;
        // The kernel marks an executable replaced since the start; the process still came
        // from that bundle.
        const QLatin1String deleted(" (deleted)");
        if (executable->endsWith(deleted))
            executable->chop(deleted.size());
        const QString bundle = bundleOfExecutable(*executable);
        if (bundle.isEmpty())
            continue;
        auto known = identifiers.constFind(bundle);
        if (known == identifiers.cend())
            known = identifiers.insert(bundle, read(bundle).identifier());
        if (*known == identifier)
            instances.push_back(process);
    }
    return instances;
}

} // namespace zelvix::platform
