#pragma once

#include "TCCPermissionEntry.h"

#include <QList>

namespace zelvix {

/// The granted privacy permissions of both permission databases, judged.
struct TCCAuditResult
{
    /// Deduplicated; suspicious grants first, then by client identifier (case-insensitive),
    /// one client's grants in service order.
    QList<TCCPermissionEntry> entries;
    /// A database refused to open for lack of permission and no grant was kept at all.
    bool needsFullDiskAccess = false;
    bool userDatabaseFound = false;
    bool systemDatabaseFound = false;

    /// The suspicious entries, in the order of `entries`.
    QList<TCCPermissionEntry> suspiciousEntries() const
    {
        QList<TCCPermissionEntry> suspicious;
        for (const TCCPermissionEntry& entry : entries) {
            if (entry.isSuspicious)
                suspicious.append(entry);
        }
        return suspicious;
    }
};

} // namespace zelvix
