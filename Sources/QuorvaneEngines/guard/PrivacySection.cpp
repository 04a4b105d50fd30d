/*
 * Describes the audit sections of the hub from one constant table and decides which of them a
 * machine can serve. The text and symbol functions go through row(), which finds a section's entry
 * by its enumeration value, and the two lookups from text try the sections in turn until the
 * forward function gives the same string. Availability is separate from the table: facilityOf()
 * names what a section depends on, and isAvailable() asks the machine for it.
 */
#include "guard/PrivacySection.h"

#include "texts/Text.h"

namespace zelvix::PrivacySections {
namespace {

// One section's fixed data. Titles are kept as keys and turned into text by t() at each call, so
// the table itself can be constexpr. Sections without a shorter label repeat the title key as
// shortTitle.
struct SectionRow
{
    const char* caseName;
    LocalizedKey title;
    LocalizedKey shortTitle;
    LocalizedKey subtitle;
    const char* icon;
};

// In declaration order.
constexpr std::array<SectionRow, 13> kSections = {{
    {"hardware", "guardSectionHardware"_key, "guardSectionHardware"_key, "guardSectionHardwareSubtitle"_key,
     "video.badge.waveform.fill"},
    {"permissions", "guardSectionPermissions"_key, "guardSectionPermissionsShort"_key,
     "guardSectionPermissionsSubtitle"_key, "hand.raised.fill"},
    {"network", "guardSectionNetwork"_key, "guardSectionNetwork"_key, "guardSectionNetworkSubtitle"_key,
     "network"},
    {"browserExtensions", "guardSectionBrowserExtensions"_key, "guardSectionBrowserExtensionsShort"_key,
     "guardSectionBrowserExtensionsSubtitle"_key, "puzzlepiece.extension.fill"},
    {"processTree", "guardSectionProcessTree"_key, "guardSectionProcessTreeShort"_key,
     "guardSectionProcessTreeSubtitle"_key, "cpu.fill"},
    {"dylibAudit", "guardSectionDylibAudit"_key, "guardSectionDylibAuditShort"_key,
     "guardSectionDylibAuditSubtitle"_key, "link.badge.plus"},
    {"profiles", "guardSectionProfiles"_key, "guardSectionProfiles"_key, "guardSectionProfilesSubtitle"_key,
     "folder.badge.gearshape"},
    {"dnsIntegrity", "guardSectionDNSIntegrity"_key, "guardSectionDNSIntegrity"_key,
     "guardSectionDNSIntegritySubtitle"_key, "globe.badge.shield.checkmark"},
    {"quarantineGatekeeper", "guardSectionQuarantineGatekeeper"_key,
     "guardSectionQuarantineGatekeeperShort"_key, "guardSectionQuarantineGatekeeperSubtitle"_key,
     "checkmark.seal.fill"},
    {"ransomwareEarlyWarning", "guardSectionRansomware"_key, "guardSectionRansomware"_key,
     "guardSectionRansomwareSubtitle"_key, "lock.trianglebadge.exclamationmark.fill"},
    {"usbMountSentry", "guardSectionUSB"_key, "guardSectionUSBShort"_key, "guardSectionUSBSubtitle"_key,
     "externaldrive.badge.shield"},
    {"systemExtensions", "guardSectionSystemExtensions"_key, "guardSectionSystemExtensionsShort"_key,
     "guardSectionSystemExtensionsSubtitle"_key, "puzzlepiece.fill"},
    {"sudoersRoot", "guardSectionSudoers"_key, "guardSectionSudoersShort"_key,
     "guardSectionSudoersSubtitle"_key, "key.fill"},
}};

const SectionRow& row(PrivacySection section)
{
    // The enumeration value is the index, so rows must stand in the order of the enumerators:
    // dnsIntegrity has value 7 and reads the eighth row. A section added or moved in the
    // enumeration needs the same change in the table and in allCases.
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
        // The first match wins, so titles have to differ from one another for each section to be
        // found again by its own.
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
    // A section not named above counts as needing no facility, and a newly added one would
    // therefore be available everywhere until it gets a case here.
    default:
        return std::nullopt;
    }
}

bool isAvailable(PrivacySection section, const HostAvailability& availability)
{
    const std::optional<HostFacility> needed = facilityOf(section);
    // hardware needs nothing and passes on any machine; profiles passes only where
    // configurationProfiles is present. The left side also keeps an empty optional from being
    // read.
    return !needed || availability.has(*needed);
}

} // namespace zelvix::PrivacySections
