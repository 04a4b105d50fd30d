#pragma once

#include "TextFitting.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// What a dashboard card's header shows beside its symbol.
struct CardHeaderTexts
{
    QString title;
    /// The value at the trailing end (a thermal state, the battery's state); absent for none.
    std::optional<QString> trailingValue;
    /// The capsule button's title; absent for no button.
    std::optional<QString> actionTitle;
    /// A spinner stands in the button's place.
    bool isActionLoading = false;
};

/// How the header's texts are drawn in the card's width.
struct CardHeaderFit
{
    Q_GADGET
    QML_VALUE_TYPE(cardHeaderFit)
    Q_PROPERTY(qreal titlePoints MEMBER titlePoints CONSTANT)
    Q_PROPERTY(qreal trailingPoints MEMBER trailingPoints CONSTANT)
    Q_PROPERTY(qreal actionPoints MEMBER actionPoints CONSTANT)
    Q_PROPERTY(bool titleElided MEMBER titleElided CONSTANT)
    Q_PROPERTY(bool trailingElided MEMBER trailingElided CONSTANT)
    /// Infinity while the trailing value is not cut.
    Q_PROPERTY(qreal trailingWidth READ trailingWidthValue CONSTANT)

public:
    qreal titlePoints = 0;
    qreal trailingPoints = 0;
    qreal actionPoints = 0;
    /// The title is cut at its end and shows its full text as the tooltip.
    bool titleElided = false;
    /// The trailing value is cut at its end and shows its full text as the tooltip.
    bool trailingElided = false;
    /// The widest the trailing value may be drawn; unlimited while it is not cut.
    std::optional<qreal> trailingWidth;

    qreal trailingWidthValue() const;

    bool operator==(const CardHeaderFit&) const = default;
};

/// The rule that keeps a card's header texts whole in every language. The header is a row of
/// the symbol (a 17 pt box), the title (12.5 pt), the trailing value (11.5 pt, 4 pt further
/// off) and the capsule button (11 pt with 18 pt of padding) or its spinner (14 pt), 7 pt
/// apart. While the texts do not fit, they shrink together in half points, each down to 10 pt;
/// at 10 pt the trailing value gives way first and is cut, and only when the title alone
/// does not fit beside the button is the title cut too (the trailing value is then hidden).
namespace CardHeaderFitting {

inline constexpr qreal titlePoints = 12.5;
inline constexpr qreal trailingPoints = 11.5;
inline constexpr qreal actionPoints = 11;

/// The row's width for the texts, once the symbol, the spacing, the trailing value's margin
/// and the button's padding (or the spinner) are taken off `rowWidth`.
qreal textRoom(const CardHeaderTexts& texts, qreal rowWidth);

/// Fits the header's texts into a row `rowWidth` wide (the card without its padding).
CardHeaderFit fit(const CardHeaderTexts& texts, qreal rowWidth, const TextFitting::Measure& measure);

/// The measure of the header's texts: the system font, semibold.
TextFitting::Measure measure();

} // namespace CardHeaderFitting
} // namespace zelvix
