#include "guard/PrivacySection.h"

#include "texts/Text.h"

namespace zelvix::PrivacySections {
namespace {

struct SectionRow
{
    const char* caseName;
    LocalizedKey title;
    LocalizedKey shortTitle;
    LocalizedKey subtitle;
    const char* icon;
};

using K = LocalizedKey;

// In declaration order.
constexpr std::array<SectionRow, 13> kSections = {{
    {"hardware", K::guardSectionHardware, K::guardSectionHardware, K::guardSectionHardwareSubtitle,
     "video.badge.waveform.fill"},
    {"permissions", K::guardSectionPermissions, K::guardSectionPermissionsShort,
     K::guardSectionPermissionsSubtitle, "hand.raised.fill"},
    {"network", K::guardSectionNetwork, K::guardSectionNetwork, K::guardSectionNetworkSubtitle, "network"},
    {"browserExtensions", K::guardSectionBrowserExtensions, K::guardSectionBrowserExtensionsShort,
     K::guardSectionBrowserExtensionsSubtitle, "puzzlepiece.extension.fill"},
    {"processTree", K::guardSectionProcessTree, K::guardSectionProcessTreeShort,
     K::guardSectionProcessTreeSubtitle, "cpu.fill"},
    {"dylibAudit", K::guardSectionDylibAudit, K::guardSectionDylibAuditShort, K::guardSectionDylibAuditSubtitle,
     "link.badge.plus"},
    {"profiles", K::guardSectionProfiles, K::guardSectionProfiles, K::guardSectionProfilesSubtitle,
     "folder.badge.gearshape"},
    {"dnsIntegrity", K::guardSectionDNSIntegrity, K::guardSectionDNSIntegrity, K::guardSectionDNSIntegritySubtitle,
     "globe.badge.shield.checkmark"},
    {"quarantineGatekeeper", K::guardSectionQuarantineGatekeeper, K::guardSectionQuarantineGatekeeperShort,
     K::guardSectionQuarantineGatekeeperSubtitle, "checkmark.seal.fill"},
    {"ransomwareEarlyWarning", K::guardSectionRansomware, K::guardSectionRansomware,
     K::guardSectionRansomwareSubtitle, "lock.trianglebadge.exclamationmark.fill"},
    {"usbMountSentry", K::guardSectionUSB, K::guardSectionUSBShort, K::guardSectionUSBSubtitle,
     "externaldrive.badge.shield"},
    {"systemExtensions", K::guardSectionSystemExtensions, K::guardSectionSystemExtensionsShort,
     K::guardSectionSystemExtensionsSubtitle, "puzzlepiece.fill"},
    {"sudoersRoot", K::guardSectionSudoers, K::guardSectionSudoersShort, K::guardSectionSudoersSubtitle,
     "key.fill"},
}};

const SectionRow& row(PrivacySection section)
{
    return kSections[std::size_t(section)];
}

} // namespace

QString rawValue(PrivacySection section)
{
    return t(row(section).title);
}

std::optional<PrivacySection> fromRawValue(const QString& raw)
{
    for (PrivacySection section : allCases) {
        if (rawValue(section) == raw)
            return section;
    }
    return std::nullopt;
}

QString caseName(PrivacySection section)
{
    return QString::fromLatin1(row(section).caseName);
}

std::optional<PrivacySection> fromCaseName(const QString& name)
{
    for (PrivacySection section : allCases) {
        if (caseName(section) == name)
            return section;
    }
    return std::nullopt;
}

QString shortTitle(PrivacySection section)
{
    return t(row(section).shortTitle);
}

QString subtitle(PrivacySection section)
{
    return t(row(section).subtitle);
}

QString icon(PrivacySection section)
{
    return QString::fromLatin1(row(section).icon);
}

std::optional<HostFacility> facilityOf(PrivacySection section)
{
    switch (section) {
    case PrivacySection::permissions:
        return HostFacility::privacyGrants;
    case PrivacySection::systemExtensions:
        return HostFacility::extensionBundles;
    case PrivacySection::profiles:
        return HostFacility::configurationProfiles;
    default:
        return std::nullopt;
    }
}

bool isAvailable(PrivacySection section, const HostAvailability& availability)
{
    const std::optional<HostFacility> needed = facilityOf(section);
    return !needed || availability.has(*needed);
}

} // namespace zelvix::PrivacySections
