#pragma once

#include "AutostartFolders.h"
#include "ScriptOutcome.h"

#include <QString>

#include <optional>

namespace zelvix {

/// Carries out the three login-item scripts (list, add, delete) on the freedesktop
/// autostart folders; any other text is not its script. Entries marked `Hidden=true` count
/// as deleted. It never opens or runs an entry. Blocking; any thread.
///
/// - list answers "Name TAB path LF" per shown entry, path being the entry's own file;
/// - add copies a chosen desktop entry into the user folder, or writes "<name>.desktop"
///   that starts the chosen executable (the hidden flag has no autostart counterpart);
/// - delete switches the first user entry with that name off by adding a `Hidden=true`
///   line to it (every other byte kept), or hides a system entry behind a user copy of it
///   with that line;
/// - adding a desktop entry whose user file carries that line takes out exactly that line.
class LoginItemsScriptHost
{
public:
    explicit LoginItemsScriptHost(AutostartFolders folders = AutostartFolders::standard());

    /// The outcome of `source` when it is one of the three scripts; absent otherwise.
    std::optional<ScriptOutcome> run(const QString& source) const;

    /// The path and name of an add script, or absent.
    struct AddRequest
    {
        QString path;
        QString name;
        bool hidden = false;
    };
    static std::optional<AddRequest> addRequest(const QString& source);
    /// The name of a delete script, or absent.
    static std::optional<QString> deleteRequest(const QString& source);

private:
    ScriptOutcome list() const;
    ScriptOutcome add(const AddRequest& request) const;
    ScriptOutcome remove(const QString& name) const;
    /// Takes the `Hidden=true` line out of the user's file `fileName`; absent when it has none.
    std::optional<ScriptOutcome> switchOnAgain(const QString& fileName) const;

    AutostartFolders m_folders;
};

} // namespace zelvix
