#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One action of the command palette as its row draws it; `id` is the action's.
struct CommandPaletteRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(commandPaletteRowItem)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// Empty when the action has no badge.
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)

public:
    QString id;
    QString title;
    QString subtitle;
    QString icon;
    QString badgeText;

    bool operator==(const CommandPaletteRowItem&) const = default;
};

} // namespace zelvix
