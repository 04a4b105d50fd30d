#pragma once

#include "ConfigurationProfileItem.h"

#include <QList>

namespace zelvix {

/// The outcome of one profiles audit: how many profiles there are, the suspicious ones and
/// four flags over the payload types of all of them.
struct ConfigurationProfilesReport
{
    qint64 totalProfilesCount = 0;
    QList<ConfigurationProfileItem> suspiciousProfiles;
    bool isMDMEnrolled = false;
    bool hasRootCACertificates = false;
    bool hasForcedProxy = false;
    bool hasManagedDNS = false;

    friend bool operator==(const ConfigurationProfilesReport&, const ConfigurationProfilesReport&) = default;
};

} // namespace zelvix
