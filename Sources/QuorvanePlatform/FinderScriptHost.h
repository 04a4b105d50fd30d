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
/// size script answers the measured size of the Trash in bytes, the count-and-size script
/// answers "<items>:<bytes>" for the home trash, and "empty trash" empties the Trash. It recognises only those exact texts; anything else is not its script. The general
/// script host asks this one first. Blocking; any thread.
class FinderScriptHost
{
public:
    explicit FinderScriptHost(TrashService& trash = TrashService::system());

    /// The eleven-line script that sums the sizes of the items in the Trash.
    static QString trashSizeScript();
    /// The script that counts the items in the Trash and, for at most 30 of them, sums their
    /// sizes: "0:0" when empty, else "<count>:<bytes>" (bytes 0 above 30 items).
    static QString trashCountAndSizeScript();
    /// "tell application "Finder" to empty trash".
    static QString emptyTrashScript();

    /// Runs `source` when it is one of the scripts above; absent for any other text.
    std::optional<FinderScriptOutcome> run(const QString& source) const;

private:
    QString homeTrashCountAndSize() const;

    TrashService& m_trash;
};

} // namespace zelvix::platform
