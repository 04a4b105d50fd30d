/*
 * Carries the ready-made display values of one card to QML as a plain value type, with no logic
 * beyond comparison.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The scanner's persistence baseline card as it draws (`GuardScanPresenter::baselineCard`).
struct GuardBaselineCardItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardBaselineCard)
    Q_PROPERTY(bool hasBaseline MEMBER hasBaseline CONSTANT)
    Q_PROPERTY(QString headerTrailingText MEMBER headerTrailingText CONSTANT)
    Q_PROPERTY(bool buttonsEnabled MEMBER buttonsEnabled CONSTANT)
    Q_PROPERTY(bool showsSpinner MEMBER showsSpinner CONSTANT)
    Q_PROPERTY(bool showsComparison MEMBER showsComparison CONSTANT)
    Q_PROPERTY(QString comparisonSummary MEMBER comparisonSummary CONSTANT)
    Q_PROPERTY(QString comparisonSymbol MEMBER comparisonSymbol CONSTANT)
    Q_PROPERTY(QColor comparisonColor MEMBER comparisonColor CONSTANT)

public:
    // A default-made card claims no baseline, shows neither spinner nor comparison, and has its
    // buttons disabled until buttonsEnabled is set.
    bool hasBaseline = false;
    QString headerTrailingText;
    bool buttonsEnabled = false;
    bool showsSpinner = false;
    bool showsComparison = false;
    QString comparisonSummary;
    QString comparisonSymbol;
    QColor comparisonColor;

    // Compares member by member, so a newly added field takes part in equality without further
    // work.
    friend bool operator==(const GuardBaselineCardItem&, const GuardBaselineCardItem&) = default;
};

} // namespace zelvix
