#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One hint of the command palette's footer: a key and what it does.
struct CommandPaletteKeyHint
{
    Q_GADGET
    QML_VALUE_TYPE(commandPaletteKeyHint)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString key;
    QString label;

    bool operator==(const CommandPaletteKeyHint&) const = default;

    /// The footer's hints in their order, worded in the current language.
    static QList<CommandPaletteKeyHint> footer();
};

} // namespace zelvix
