/*
 * Carries everything the inspector shows for one process as a single value, filled in C++ and read
 * by QML through constant properties, so a change arrives as a whole new value rather than by
 * per-field signals.
 */
#pragma once

#include "ProcessInspectorPresenter.h"

#include <QMetaType>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the process inspector draws for one row; empty without one.
struct ProcessInspectorContent
{
    Q_GADGET
    QML_VALUE_TYPE(processInspectorContent)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString architecture MEMBER architecture CONSTANT)
    Q_PROPERTY(bool showsGuardian MEMBER showsGuardian CONSTANT)
    Q_PROPERTY(QString identifierLine MEMBER identifierLine CONSTANT)
    /// The ten metric cards.
    Q_PROPERTY(QList<zelvix::InspectorMetricCard> cards MEMBER cards CONSTANT)
    Q_PROPERTY(bool showsPath MEMBER showsPath CONSTANT)
    /// "" without one.
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(bool rejuvenate MEMBER rejuvenate CONSTANT)
    Q_PROPERTY(bool efficiency MEMBER efficiency CONSTANT)
    Q_PROPERTY(bool pause MEMBER pause CONSTANT)
    Q_PROPERTY(bool quit MEMBER quit CONSTANT)
    Q_PROPERTY(QString quitText MEMBER quitText CONSTANT)
    Q_PROPERTY(bool isPaused MEMBER isPaused CONSTANT)
    Q_PROPERTY(bool isEfficiencyMode MEMBER isEfficiencyMode CONSTANT)

public:
    QString name;
    QString architecture;
    // The defaults from here on hide every optional part, so a default-constructed value draws no
    // badge, path card or button.
    bool showsGuardian = false;
    QString identifierLine;
    QList<InspectorMetricCard> cards;
    bool showsPath = false;
    // Empty both for no path and for an empty one; only showsPath tells them apart.
    QString path;
    bool rejuvenate = false;
    bool efficiency = false;
    bool pause = false;
    bool quit = false;
    QString quitText;
    bool isPaused = false;
    bool isEfficiencyMode = false;

    // Compares the cards element by element, which relies on InspectorMetricCard having its own
    // equality.
    friend bool operator==(const ProcessInspectorContent&, const ProcessInspectorContent&) = default;
};

} // namespace zelvix
