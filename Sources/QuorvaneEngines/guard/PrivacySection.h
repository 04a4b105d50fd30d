#pragma once

#include "shared/HostAvailability.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The thirteen audit sections of the Guard privacy hub (QML: the namespace `PrivacySections`,
/// whose enumeration the hub's buttons carry and its navigation takes,
/// `PrivacySections.PrivacySection.usbMountSentry`).
namespace PrivacySections {
Q_NAMESPACE

/// In declaration order (not the order any group lists them in).
enum class PrivacySection {
    hardware,
    permissions,
    network,
    browserExtensions,
    processTree,
    dylibAudit,
    profiles,
    dnsIntegrity,
    quarantineGatekeeper,
    ransomwareEarlyWarning,
    usbMountSentry,
    systemExtensions,
    sudoersRoot,
};
Q_ENUM_NS(PrivacySection)

inline constexpr std::array<PrivacySection, 13> allCases = {
    PrivacySection::hardware,
    PrivacySection::permissions,
    PrivacySection::network,
    PrivacySection::browserExtensions,
    PrivacySection::processTree,
    PrivacySection::dylibAudit,
    PrivacySection::profiles,
    PrivacySection::dnsIntegrity,
    PrivacySection::quarantineGatekeeper,
    PrivacySection::ransomwareEarlyWarning,
    PrivacySection::usbMountSentry,
    PrivacySection::systemExtensions,
    PrivacySection::sudoersRoot,
};

/// The fixed Polish title, also the section's identity ("Sprzęt AV", "Sieć & Porty").
QString rawValue(PrivacySection section);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<PrivacySection> fromRawValue(const QString& raw);
/// The case name ("usbMountSentry"), which names the hub's buttons of the section.
QString caseName(PrivacySection section);
std::optional<PrivacySection> fromCaseName(const QString& name);
/// The label of the sub-section bar ("USB").
QString shortTitle(PrivacySection section);
/// The line under the title on the overview's tiles.
QString subtitle(PrivacySection section);
/// The system symbol of the section.
QString icon(PrivacySection section);
/// The Mac place a section reads where this system has no counterpart its readers know
/// (the privacy grants database, extension bundles, configuration profiles); nothing for the
/// sections that read this system's own places.
std::optional<HostFacility> facilityOf(PrivacySection section);
/// Whether the section has something to read on a machine with `availability`.
bool isAvailable(PrivacySection section, const HostAvailability& availability);

} // namespace PrivacySections

using PrivacySection = PrivacySections::PrivacySection;

} // namespace zelvix
