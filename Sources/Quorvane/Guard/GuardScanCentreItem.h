/*
 * Carries one snapshot of the scanner's centre to QML as a value type: texts, a colour and
 * numbers, with no logic beyond comparison. The properties are CONSTANT and have no change signal,
 * so a screen sees a new state only when it is handed a new item.
 */
#pragma once

#include "guard/GuardScanCentreState.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The scanner's centre as it draws (`GuardScanPresenter::scanCentre`).
struct GuardScanCentreItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardScanCentre)
    Q_PROPERTY(zelvix::GuardScanCentreStates::GuardScanCentreState state MEMBER state CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString counterText MEMBER counterText CONSTANT)
    Q_PROPERTY(QString currentItem MEMBER currentItem CONSTANT)
    Q_PROPERTY(QString summaryText MEMBER summaryText CONSTANT)
    Q_PROPERTY(QString summaryFindingsText MEMBER summaryFindingsText CONSTANT)
    Q_PROPERTY(QColor summaryFindingsColor MEMBER summaryFindingsColor CONSTANT)
    Q_PROPERTY(double progressValue MEMBER progressValue CONSTANT)
    Q_PROPERTY(double arcEnd MEMBER arcEnd CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(QString findingsShortcutText MEMBER findingsShortcutText CONSTANT)
    Q_PROPERTY(QString cancelText MEMBER cancelText CONSTANT)

public:
    GuardScanCentreState state = GuardScanCentreState::READY;
    QString title;
    QString counterText;
    QString currentItem;
    QString summaryText;
    QString summaryFindingsText;
    // Starts as an invalid QColor, which isValid() tells apart from a black that was set.
    QColor summaryFindingsColor;
    double progressValue = 0;
    double arcEnd = 0;
    QString percentText;
    QString findingsShortcutText;
    QString cancelText;

    // Compares member by member, so a field added later takes part by itself; the doubles must
    // match exactly.
    friend bool operator==(const GuardScanCentreItem&, const GuardScanCentreItem&) = default;
};

} // namespace zelvix
