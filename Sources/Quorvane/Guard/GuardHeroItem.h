#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The Guard overview's hero card as it draws (`GuardDashboardPresenter::hero`); an empty
/// button text means no button.
struct GuardHeroItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardHero)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString buttonText MEMBER buttonText CONSTANT)
    Q_PROPERTY(bool hasThreatBorder MEMBER hasThreatBorder CONSTANT)

public:
    QColor color;
    QString symbol;
    QString title;
    QString subtitle;
    QString buttonText;
    bool hasThreatBorder = false;

    friend bool operator==(const GuardHeroItem&, const GuardHeroItem&) = default;
};

} // namespace zelvix
