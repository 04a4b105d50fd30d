/*
 * Carries two finished texts and a found flag to QML as one value, so a binding can read the row
 * without further lookups.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's ClamAV row as it draws (`GuardDashboardPresenter::clamAVRow`).
struct GuardClamAVItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardClamAV)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool isFound MEMBER isFound CONSTANT)

public:
    QString title;
    QString subtitle;
    // A default-made row counts as not found.
    bool isFound = false;

    friend bool operator==(const GuardClamAVItem&, const GuardClamAVItem&) = default;
};

} // namespace zelvix
