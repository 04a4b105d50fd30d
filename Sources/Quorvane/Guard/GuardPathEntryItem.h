#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One entry of the Guard's open panel: its name as shown, its path (a file: address where the
/// name's bytes are not text), whether it is a folder and whether it is chosen.
struct GuardPathEntryItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardPathEntry)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(bool isFolder MEMBER isFolder CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString name;
    QString path;
    bool isFolder = false;
    bool isSelected = false;

    friend bool operator==(const GuardPathEntryItem&, const GuardPathEntryItem&) = default;
};

} // namespace zelvix
