#pragma once

#include "MountedDeviceFacts.h"
#include "care/SmartStatus.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zelvix {

/// The figures of one disk benchmark run. 1 MB is 1,048,576 bytes in every figure.
struct DiskBenchmarkResult
{
    /// Sequential write speed in MB/s; 0 when the timed interval was not positive.
    double writeSpeedMBs = 0;
    double readSpeedMBs = 0;
    /// Random 4 KiB operations per second; empty when that phase did not run or measure.
    std::optional<double> randomWriteIOPS;
    std::optional<double> randomReadIOPS;
    /// Empty exactly when the matching IOPS figure is.
    std::optional<double> randomWriteMBs;
    std::optional<double> randomReadMBs;
    SmartStatus smartStatus;
    /// The sample size asked for.
    int testFileSizeMB = 0;
    /// The four timed intervals added up; a phase that did not run counts 0.
    double durationSeconds = 0;
    /// The disk as `DiskHardwareInfo` names it, each absent when the system did not tell.
    std::optional<QString> diskName;
    std::optional<QString> diskKind;
    std::optional<QString> fileSystem;
    /// What the system reported of the disk (file system, transport, rotational, model,
    /// label), each absent when it said nothing.
    platform::MountedDeviceFacts diskFacts;
    QDateTime timestamp;

    bool operator==(const DiskBenchmarkResult&) const = default;
};

} // namespace zelvix
