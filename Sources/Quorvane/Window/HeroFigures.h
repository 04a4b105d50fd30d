#pragma once

#include "HeroSummaryPresenter.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The hero row's three figures by name, so the row reads each as a typed member.
struct HeroFigures
{
    Q_GADGET
    QML_VALUE_TYPE(heroFigures)
    Q_PROPERTY(zelvix::HeroFigure memory MEMBER memory CONSTANT)
    Q_PROPERTY(zelvix::HeroFigure disk MEMBER disk CONSTANT)
    Q_PROPERTY(zelvix::HeroFigure cpu MEMBER cpu CONSTANT)

public:
    HeroFigure memory;
    HeroFigure disk;
    HeroFigure cpu;

    friend bool operator==(const HeroFigures&, const HeroFigures&) = default;
};

} // namespace zelvix
