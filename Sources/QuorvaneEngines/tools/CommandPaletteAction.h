#pragma once

#include "tools/CommandPaletteCategory.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

namespace zelvix {

/// One row of the command palette, identified by `id`. `execute` runs on the main thread
/// and returns when the action has done its part: at once for the window's own actions,
/// or a future that finishes once the system tools it started have ended (those run on
/// the thread pool, so the window keeps drawing while they work).
struct CommandPaletteAction
{
    /// Stable identifier, never displayed.
    QString id;
    /// First line of the row; searched.
    QString title;
    /// Second line of the row; searched.
    QString subtitle;
    /// System symbol name of the row's icon.
    QString icon;
    /// Searched by its name in the interface language and by its raw value.
    CommandPaletteCategory category = CommandPaletteCategory::navigation;
    /// Small tag at the row's trailing edge; not searched.
    std::optional<QString> badgeText;
    std::function<QFuture<void>()> execute;
};

} // namespace zelvix
