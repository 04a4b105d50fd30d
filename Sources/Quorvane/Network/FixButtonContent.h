#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One of the network doctor's repair buttons; `fix` is the `NetworkDoctorPresenter::Fix`
/// number the screen model's `runFix` takes.
struct FixButtonContent
{
    Q_GADGET
    QML_VALUE_TYPE(fixButtonContent)
    Q_PROPERTY(int fix MEMBER fix CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString helpText MEMBER helpText CONSTANT)

public:
    int fix = 0;
    QString title;
    QString icon;
    QString helpText;

    bool operator==(const FixButtonContent&) const = default;
};

} // namespace zelvix
