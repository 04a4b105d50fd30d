#pragma once

// The CPU that takes the completions of the disk holding a folder. A lone reader woken there runs
// without an interrupt sent across CPUs; on a virtual machine its random reads are up to half as
// fast again as on any other CPU, so a benchmark pairing two readers runs both there.

#include "BlockDevice.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

namespace zelvix::bench {

/// The interrupts a device raises: the numbers listed in its `msi_irqs` folder, or its one
/// legacy `irq`.
inline QList<int> deviceInterrupts(const QString& deviceFolder)
{
    QList<int> numbers;
    for (const QString& name : QDir(deviceFolder + QStringLiteral("/msi_irqs")).entryList(QDir::Files))
        numbers.append(name.toInt());
    QFile legacy(deviceFolder + QStringLiteral("/irq"));
    if (numbers.isEmpty() && legacy.open(QIODevice::ReadOnly)) {
        const int number = legacy.readAll().trimmed().toInt();
        if (number > 0)
            numbers.append(number);
    }
    return numbers;
}

/// The CPU that has served the most of the interrupts of the disk holding `folder`, from
/// /proc/interrupts; -1 when that disk has none this can find (a device-mapper or network volume,
/// a disk without a PCI function above it).
inline int diskInterruptCpu(const QString& folder)
{
    QString device = blockDeviceFolder(folder);
    QList<int> interrupts;
    while (interrupts.isEmpty() && device.startsWith(QStringLiteral("/sys/devices/"))) {
        interrupts = deviceInterrupts(device);
        device = QFileInfo(device).path();
    }
    QFile table(QStringLiteral("/proc/interrupts"));
    if (interrupts.isEmpty() || !table.open(QIODevice::ReadOnly))
        return -1;
    // The heading names the CPU of each column ("CPU0 CPU1 ..."; offline CPUs have none).
    QList<int> columnCpus;
    for (const QByteArray& name : table.readLine().simplified().split(' '))
        if (name.startsWith("CPU"))
            columnCpus.append(name.mid(3).toInt());
    int busiestCpu = -1;
    qulonglong busiest = 0;
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (!fields.first().endsWith(':') || !interrupts.contains(fields.first().chopped(1).toInt()))
            continue;
        for (int column = 0; column < columnCpus.size() && column + 1 < fields.size(); ++column) {
            const qulonglong count = fields[column + 1].toULongLong();
            if (count > busiest) {
                busiest = count;
                busiestCpu = columnCpus[column];
            }
        }
    }
    return busiestCpu;
}

} // namespace zelvix::bench
