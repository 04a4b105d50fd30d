#pragma once

#include "TrashService.h"

#include <QString>

#include <optional>

namespace zelvix::platform {

/// What a script sent to the file manager produced.
struct FinderScriptOutcome
{
    bool succeeded = false;
    /// The script's result as text (empty when it has none).
    QString result;
    /// Why it failed.
    QString errorMessage;
};

/// Answers the fixed scripts the app sends to the Finder, on the user's Trash: the Trash
/// size script answers the measured size of the Trash in bytes, and "empty trash" empties
/// it. It recognises only those exact texts; anything else is not its script. The general
/// script host asks this one first. Blocking; any thread.
class FinderScriptHost
{
public:
    explicit FinderScriptHost(TrashService& trash = TrashService::system());

    /// The eleven-line script that sums the sizes of the items in the Trash.
    static QString trashSizeScript();
    /// "tell application "Finder" to empty trash".
    static QString emptyTrashScript();

    /// Runs `source` when it is one of the scripts above; absent for any other text.
    std::optional<FinderScriptOutcome> run(const QString& source) const;

private:
    TrashService& m_trash;
};

} // namespace zelvix::platform
