/*
 * Carries one list row to QML as finished texts, a selection flag and a colour. The properties are
 * constant, so a row has no change signals of its own: a change is shown by putting a new value in
 * its place. The colour is kept as a tint and turned into a `QColor` at each read.
 */
#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of the developer-project sweeper's list, as shown.
struct DevProjectItem
{
    Q_GADGET
    QML_VALUE_TYPE(devProjectItem)
    Q_PROPERTY(QString projectId MEMBER id CONSTANT)
    Q_PROPERTY(QString projectName MEMBER projectName CONSTANT)
    Q_PROPERTY(QString projectPath MEMBER projectPath CONSTANT)
    Q_PROPERTY(QString kindName MEMBER kindName CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// The kind's drawn colour.
    Q_PROPERTY(QColor tagColor READ tagColor CONSTANT)
    Q_PROPERTY(QString daysText MEMBER daysText CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString id;
    QString projectName;
    QString projectPath;
    QString kindName;
    QString icon;
    /// The kind's colour; QML reads the drawn `tagColor`.
    Tint tagTint = Tint::accent;
    QString daysText;
    QString sizeText;
    bool isSelected = false;

    QColor tagColor() const { return Tints::color(tagTint); }

    // Compares every field, so a row that differs only in `isSelected` or `daysText` counts as
    // changed.
    friend bool operator==(const DevProjectItem&, const DevProjectItem&) = default;
};

} // namespace zelvix
