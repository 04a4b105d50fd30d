/*
 * Decides at which point sizes a card header's title, trailing value and button title are drawn,
 * and which of them are cut. fit() asks textRoom() for the width left to the texts, then measures
 * them at ever smaller sizes until their sum fits. If no step fits, it keeps the smallest sizes
 * and shares out the room, the trailing value giving way first.
 */
#include "CardHeaderFitting.h"

#include <limits>

#include <QFont>

#include <algorithm>

namespace zelvix {

qreal CardHeaderFit::trailingWidthValue() const
{
    return trailingWidth.value_or(std::numeric_limits<qreal>::infinity());
}

} // namespace zelvix

namespace zelvix::CardHeaderFitting {
namespace {

constexpr qreal symbolBox = 17;
constexpr qreal spacing = 7;
constexpr qreal trailingMargin = 4;
constexpr qreal actionPadding = 18;
constexpr qreal spinnerWidth = 14;

bool showsAction(const CardHeaderTexts& texts)
{
    return !texts.isActionLoading && texts.actionTitle.has_value();
}

} // namespace

qreal textRoom(const CardHeaderTexts& texts, qreal rowWidth)
{
    // With a trailing value and a button title the fixed parts are 24 + 11 + 25 = 60, so a row 300
    // wide leaves 240 for the texts.
    qreal fixed = symbolBox + spacing;
    if (texts.trailingValue)
        fixed += spacing + trailingMargin;
    if (texts.isActionLoading)
        fixed += spacing + spinnerWidth;
    else if (texts.actionTitle)
        fixed += spacing + actionPadding;
    return std::max<qreal>(0, rowWidth - fixed);
}

CardHeaderFit fit(const CardHeaderTexts& texts, qreal rowWidth, const TextFitting::Measure& measure)
{
    const qreal room = textRoom(texts, rowWidth);
    const QList<qreal> titleSizes = TextFitting::sizesFrom(titlePoints);
    const QList<qreal> trailingSizes = TextFitting::sizesFrom(trailingPoints);
    const QList<qreal> actionSizes = TextFitting::sizesFrom(actionPoints);
    // A text whose list is shorter stays at its last size while the others go on shrinking; the
    // lists must not be empty, or the index would be -1.
    const auto at = [](const QList<qreal>& sizes, qsizetype step) {
        return sizes[std::min(step, sizes.size() - 1)];
    };
    const qsizetype steps = std::max({titleSizes.size(), trailingSizes.size(), actionSizes.size()});

    CardHeaderFit fit;
    qreal title = 0;
    qreal trailing = 0;
    qreal action = 0;
    for (qsizetype step = 0; step < steps; ++step) {
        fit.titlePoints = at(titleSizes, step);
        fit.trailingPoints = at(trailingSizes, step);
        fit.actionPoints = at(actionSizes, step);
        title = measure(texts.title, fit.titlePoints);
        trailing = texts.trailingValue ? measure(*texts.trailingValue, fit.trailingPoints) : 0;
        action = showsAction(texts) ? measure(*texts.actionTitle, fit.actionPoints) : 0;
        if (title + trailing + action <= room)
            return fit;
    }
    // The three widths still hold the last step's measures here. With a room of 200, a title of
    // 120 and a button title of 50, the trailing value gets 30.
    if (texts.trailingValue) {
        fit.trailingElided = true;
        fit.trailingWidth = std::max<qreal>(0, room - title - action);
    }
    fit.titleElided = title + action > room;
    return fit;
}

TextFitting::Measure measure()
{
    return TextFitting::systemFontMeasure(QFont::DemiBold);
}

} // namespace zelvix::CardHeaderFitting
