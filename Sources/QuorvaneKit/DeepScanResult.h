#pragma once

#include "GuardFinding.h"

#include <QList>
#include <QStringList>

namespace zelvix {

/// The findings and the entry count of one deep file-system scan.
struct DeepScanResult
{
    /// In the order they were produced.
    QList<GuardFinding> findings;
    /// Every entry the scan counted: walked files and folders alike, plus the children of
    /// audited application bundles.
    qint64 scannedCount = 0;
    /// The mount points of the file systems the drive scope walked whole; empty otherwise.
    QStringList fileSystems;
};

} // namespace zelvix
