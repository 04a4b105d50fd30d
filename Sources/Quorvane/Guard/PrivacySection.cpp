/*
 * Keeps the fixed texts of the privacy sections in one table and answers lookups in both
 * directions. From a section to a text, the enumeration value is the index into the table; from a
 * text back to a section, the cases are walked and their texts compared. The raw value and the
 * case name are two separate keys for the same section, and each has its own pair of functions.
 */
#include "PrivacySection.h"

namespace zelvix::PrivacySections {
namespace {

// Plain pointers to string literals let the whole table be built at compile time. The raw value is
// a lookup key as well as a text, so editing it changes what fromRawValue accepts.
struct SectionRow
{
    const char* caseName;
    const char* rawValue;
    const char* shortTitle;
    const char* subtitle;
    const char* icon;
};

// In declaration order; texts are UTF-8.
constexpr std::array<SectionRow, 13> kSections = {{
    {"hardware", "Sprzęt AV", "Sprzęt AV", "Kamera FaceTime i mikrofon", "video.badge.waveform.fill"},
    {"permissions", "Uprawnienia TCC", "Uprawnienia", "Rejestr uprawnień TCC aplikacji", "hand.raised.fill"},
    {"network", "Sieć & Porty", "Sieć & Porty", "Połączenia wychodzące i blokada IP", "network"},
    {"browserExtensions", "Wtyczki WWW", "Wtyczki", "Rozszerzenia Safari, Chrome i Firefox",
     "puzzlepiece.extension.fill"},
    {"processTree", "Procesy & RCE", "Procesy RCE", "Podejrzane procesy potomne i RCE", "cpu.fill"},
    {"dylibAudit", "Wstrzyknięcia Dylib", "Dylib", "Audyt wstrzyknięć dylib w pamięci", "link.badge.plus"},
    {"profiles", "Profile MDM", "Profile MDM", "Profile konfiguracyjne i nadzór MDM",
     "folder.badge.gearshape"},
    {"dnsIntegrity", "DNS & Hosts", "DNS & Hosts", "Serwery DNS oraz plik /etc/hosts",
     "globe.badge.shield.checkmark"},
    {"quarantineGatekeeper", "Kwarantanna", "Gatekeeper", "Atrybuty kwarantanny i blokady macOS",
     "checkmark.seal.fill"},
    {"ransomwareEarlyWarning", "Ransomware", "Ransomware", "Wczesne wykrywanie masowego szyfrowania",
     "lock.trianglebadge.exclamationmark.fill"},
    {"usbMountSentry", "USB & Nośniki", "USB", "Podłączone pamięci masowe i dyski USB",
     "externaldrive.badge.shield"},
    {"systemExtensions", "Kext & SysExt", "Kext/SysExt", "Rozszerzenia jądra i wtyczki systemowe",
     "puzzlepiece.fill"},
    {"sudoersRoot", "Sudoers & Root", "Sudoers", "Uprawnienia administratora i plik sudoers", "key.fill"},
}};

// The index is not checked, so the section must be a declared case, and the rows must stay in the
// order of the enumeration. The section with value 5 gets the sixth row, dylibAudit.
const SectionRow& row(PrivacySection section)
{
    return kSections[std::size_t(section)];
}

} // namespace

QString rawValue(PrivacySection section)
{
    return QString::fromUtf8(row(section).rawValue);
}

// The match is exact, including letter case and Polish characters. "Kwarantanna" finds
// quarantineGatekeeper, but its short title "Gatekeeper" finds nothing.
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
    // Latin-1 is enough because case names, like the icon names, are pure ASCII; the Polish texts
    // need UTF-8.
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
    return QString::fromUtf8(row(section).shortTitle);
}

QString subtitle(PrivacySection section)
{
    return QString::fromUtf8(row(section).subtitle);
}

QString icon(PrivacySection section)
{
    return QString::fromLatin1(row(section).icon);
}

} // namespace zelvix::PrivacySections
