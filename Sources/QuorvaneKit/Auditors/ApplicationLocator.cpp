#include "ApplicationLocator.h"

#include "AuditorSupport.h"
#include "BundleInfo.h"

namespace zelvix {

QStringList ApplicationLocator::searchFolders() const
{
    return {systemApplications, providedApplications, m_paths.home(personalApplications)};
}

std::optional<QString> ApplicationLocator::applicationPath(const QString& bundleIdentifier) const
{
    for (const QString& folder : searchFolders()) {
        const auto entries = AuditorSupport::listVisibleEntries(m_paths, folder);
        if (!entries)
            continue;
        for (const QString& entry : *entries) {
            if (AuditorSupport::lowerExtension(entry) != QLatin1String("app"))
                continue;
            const QString bundle = folder + QLatin1Char('/') + entry;
            const auto identifier = platform::BundleInfo::read(m_paths.map(bundle)).identifier();
            if (identifier && *identifier == bundleIdentifier)
                return bundle;
        }
    }
    return std::nullopt;
}

} // namespace zelvix
