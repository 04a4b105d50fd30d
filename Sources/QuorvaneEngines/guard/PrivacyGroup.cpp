/*
 * Holds the fixed facts of the hub's groups: title, case name, symbol and member sections. The
 * three section tables are the one place where membership is kept; sections() hands them out and
 * groupOf() searches them, so a section changes tabs by moving between tables. The lookups from
 * text run the forward function over allCases, which leaves no reverse table to maintain.
 */
#include "guard/PrivacyGroup.h"

#include "texts/Text.h"

#include <algorithm>

namespace zelvix::PrivacyGroups {
namespace {

using S = PrivacySection;

// The tables list each of the 13 sections exactly once (4 + 2 + 7). Order matters: the first entry
// is where the navigation lands when a group is chosen. They live as long as the program, so the
// spans made from them stay valid.
constexpr std::array<S, 4> kPrivacySections = {S::hardware, S::permissions, S::usbMountSentry,
                                               S::browserExtensions};
constexpr std::array<S, 2> kNetworkSections = {S::network, S::dnsIntegrity};
constexpr std::array<S, 7> kSystemSections = {S::ransomwareEarlyWarning,
                                              S::quarantineGatekeeper,
                                              S::systemExtensions,
                                              S::sudoersRoot,
                                              S::profiles,
                                              S::processTree,
                                              S::dylibAudit};

} // namespace

QString rawValue(PrivacyGroup group)
{
    switch (group) {
    case PrivacyGroup::privacy:
        return t("guardGroupPrivacy"_key);
    case PrivacyGroup::network:
        return t("guardGroupNetwork"_key);
    case PrivacyGroup::system:
        return t("guardGroupSystem"_key);
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets the
    // compiler warn when a new group lacks its case.
    return {};
}

std::optional<PrivacyGroup> fromRawValue(const QString& raw)
{
    for (PrivacyGroup group : allCases) {
        if (rawValue(group) == raw)
            return group;
    }
    return std::nullopt;
}

QString caseName(PrivacyGroup group)
{
    switch (group) {
    case PrivacyGroup::privacy:
        return QStringLiteral("privacy");
    case PrivacyGroup::network:
        return QStringLiteral("network");
    case PrivacyGroup::system:
        return QStringLiteral("system");
    }
    return {};
}

std::optional<PrivacyGroup> fromCaseName(const QString& name)
{
    for (PrivacyGroup group : allCases) {
        if (caseName(group) == name)
            return group;
    }
    return std::nullopt;
}

QString icon(PrivacyGroup group)
{
    switch (group) {
    case PrivacyGroup::privacy:
        return QStringLiteral("hand.raised.fill");
    case PrivacyGroup::network:
        return QStringLiteral("network");
    case PrivacyGroup::system:
        return QStringLiteral("lock.shield.fill");
    }
    return {};
}

std::span<const PrivacySection> sections(PrivacyGroup group)
{
    switch (group) {
    case PrivacyGroup::privacy:
        return kPrivacySections;
    case PrivacyGroup::network:
        return kNetworkSections;
    case PrivacyGroup::system:
        return kSystemSections;
    }
    return {};
}

std::optional<PrivacyGroup> groupOf(PrivacySection section)
{
    // For profiles, the privacy and network tables give no match and the system table does, so the
    // result is system.
    for (PrivacyGroup group : allCases) {
        const auto members = sections(group);
        if (std::find(members.begin(), members.end(), section) != members.end())
            return group;
    }
    return std::nullopt;
}

} // namespace zelvix::PrivacyGroups
