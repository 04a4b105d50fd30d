#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zelvix::TextFitting {

/// The width in device-independent pixels of `text` on one line at `points` interface points.
using Measure = std::function<qreal(const QString& text, qreal points)>;

/// No label is drawn smaller than this to make it fit.
inline constexpr qreal minimumPoints = 10;
/// Labels shrink in half points.
inline constexpr qreal pointStep = 0.5;

/// Qt's measure of the system font at a weight (a `QFont::Weight`), as a QML `Text` of that
/// font at `LiquidGlassTypography.size(points)` lays the line out, rounded up to whole pixels.
/// Main thread (needs the application's font).
Measure systemFontMeasure(int weight);

/// The sizes a label may take, from `designPoints` down to `minimumPoints` in half points;
/// only `designPoints` when it is below the minimum already.
QList<qreal> sizesFrom(qreal designPoints, qreal minimumPoints = TextFitting::minimumPoints);

/// A single-line label fitted into a width (QML reads it as a `labelFit` value).
struct LabelFit
{
    Q_GADGET
    QML_VALUE_TYPE(labelFit)
    Q_PROPERTY(qreal points MEMBER points CONSTANT)
    Q_PROPERTY(bool elided MEMBER elided CONSTANT)

public:
    /// The size to draw it at, in interface points.
    qreal points = 0;
    /// Even at the smallest size the label is wider than the width: it is cut at its end and its
    /// full text is the tooltip.
    bool elided = false;

    bool operator==(const LabelFit&) const = default;
};

/// The largest size from `sizesFrom(designPoints)` at which `text` fits `width`; the smallest,
/// elided, when none does.
LabelFit fitLabel(const QString& text, qreal width, qreal designPoints, const Measure& measure);

/// The widths of two labels on one line, a name and the badge or tag after it.
struct LabelPairWidths
{
    Q_GADGET
    QML_VALUE_TYPE(labelPairWidths)
    Q_PROPERTY(qreal leading MEMBER leading CONSTANT)
    Q_PROPERTY(qreal trailing MEMBER trailing CONSTANT)

public:
    qreal leading = 0;
    qreal trailing = 0;

    bool operator==(const LabelPairWidths&) const = default;
};

/// Lays a name (`leading` wide at its natural size) and the badge after it (`trailing` wide,
/// 0 for none, `gap` between them) out in `available`. The name keeps its whole width while
/// the badge keeps `trailingFloor` (all of it when narrower); past that the name is cut, down
/// to `leadingFloor` (all of it when narrower), and then the badge. The badge takes what the
/// name leaves, never more than its own width. No width is negative.
LabelPairWidths fitLabelPair(qreal available, qreal leading, qreal trailing, qreal gap, qreal trailingFloor,
                             qreal leadingFloor);

/// Whether a badge `trailing` wide shows whole beside a name `leading` wide in `available`, the
/// name cut no narrower than `leadingFloor` (all of it when shorter). A badge that does not goes
/// on a line of its own: the one word that explains a row is never the part that is cut.
bool fitsBeside(qreal available, qreal leading, qreal trailing, qreal gap, qreal leadingFloor);

} // namespace zelvix::TextFitting
