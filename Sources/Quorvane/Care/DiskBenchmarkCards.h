#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The disk benchmark screen's looks (QML: the namespace `DiskBenchmark`).
namespace DiskBenchmark {
Q_NAMESPACE

/// The disk-check badge's colour.
enum class BadgeTone { Green, Gray, Red };
Q_ENUM_NS(BadgeTone)
} // namespace DiskBenchmark

/// A sequential card's figure and its bar.
struct DiskBenchmarkSpeedCard
{
    Q_GADGET
    QML_VALUE_TYPE(diskBenchmarkSpeedCard)
    /// "3000", or "--" without a figure.
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    /// The bar's length, 0 to 1.
    Q_PROPERTY(double fill MEMBER fill CONSTANT)

public:
    QString valueText;
    double fill = 0;

    friend bool operator==(const DiskBenchmarkSpeedCard&, const DiskBenchmarkSpeedCard&) = default;
};

/// A random 4K card's operations per second and the line under them.
struct DiskBenchmarkIopsCard
{
    Q_GADGET
    QML_VALUE_TYPE(diskBenchmarkIopsCard)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    /// The throughput ("41.2 MB/s"), else the block size's name.
    Q_PROPERTY(QString detailText MEMBER detailText CONSTANT)
    /// The detail is a measured figure (set in figures), not a name.
    Q_PROPERTY(bool detailIsFigure MEMBER detailIsFigure CONSTANT)

public:
    QString valueText;
    QString detailText;
    bool detailIsFigure = false;

    friend bool operator==(const DiskBenchmarkIopsCard&, const DiskBenchmarkIopsCard&) = default;
};

/// One sample-size chip.
struct DiskBenchmarkSizeChip
{
    Q_GADGET
    QML_VALUE_TYPE(diskBenchmarkSizeChip)
    Q_PROPERTY(int sizeMB MEMBER sizeMB CONSTANT)
    /// "128 MB".
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    int sizeMB = 0;
    QString title;
    bool selected = false;

    friend bool operator==(const DiskBenchmarkSizeChip&, const DiskBenchmarkSizeChip&) = default;
};

} // namespace zelvix
