#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The check box of a category's header: its symbol, in the accent colour or the secondary one.
struct SelectionMark
{
    Q_GADGET
    QML_VALUE_TYPE(selectionMark)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool accent MEMBER accent CONSTANT)

public:
    QString symbol;
    bool accent = false;

    bool operator==(const SelectionMark&) const = default;
};

} // namespace zelvix
