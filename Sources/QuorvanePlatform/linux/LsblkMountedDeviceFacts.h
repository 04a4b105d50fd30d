#pragma once

#include "MountedDeviceFacts.h"

#include <QByteArray>
#include <QStringList>

namespace zelvix::platform {

class ToolRunner;

/// The facts of a mounted device as `lsblk -J` lists them (label, model, transport,
/// rotational, file system of the device mounted there, searched through partitions, LUKS
/// and LVM children; model and transport from the nearest device up its tree that has
/// them), each fact lsblk leaves empty taken from `fallback` (sysfs and the mount table:
/// without a udev database, as in containers and many virtual machines, lsblk knows
/// neither model, transport nor file system).
class LsblkMountedDeviceFacts final : public MountedDeviceFactsReader
{
public:
    static inline const QString tool = QStringLiteral("/usr/bin/lsblk");
    static const QStringList& arguments();

    LsblkMountedDeviceFacts(ToolRunner& runner, const MountedDeviceFactsReader& fallback);

    MountedDeviceFacts facts(const QString& mountPoint) const override;

    /// The facts lsblk's JSON gives for the device mounted at `mountPoint`; empty when none.
    static MountedDeviceFacts parse(const QByteArray& lsblkJson, const QString& mountPoint);

private:
    ToolRunner& m_runner;
    const MountedDeviceFactsReader& m_fallback;
};

} // namespace zelvix::platform
