#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// One program the session starts at login, as the user sees it.
struct LoginItemRecord
{
    /// The entry's shown name; never empty.
    QString name;
    /// The file that makes it start.
    QString path;

    bool operator==(const LoginItemRecord&) const = default;
};

/// Why a change to the login items was not made. `subject` is the path, folder or name the
/// reason speaks of; for `writeFailed` it is the system's own text.
struct LoginItemsRefusal
{
    enum class Reason {
        notAFile,
        notAnEntry,
        notExecutable,
        nameUnusable,
        cannotCreateFolder,
        cannotReplaceLink,
        unreadable,
        notFound,
        writeFailed,
    };

    Reason reason = Reason::writeFailed;
    QString subject;

    bool operator==(const LoginItemsRefusal&) const = default;
};

/// The current user's login items: listed, added, hidden (switched off) and shown again.
/// A change keeps every byte of the user's own files it does not need to touch. It never
/// opens or runs an item. Blocking; any thread.
class LoginItems
{
public:
    virtual ~LoginItems() = default;

    /// The items that start at login, in file-name order.
    virtual std::vector<LoginItemRecord> list() const = 0;
    /// Adds the desktop entry or executable at `path` under `name` (the name matters only
    /// for an executable, whose new entry carries it). A desktop entry the user switched off
    /// before is switched on again instead of being copied over.
    virtual std::optional<LoginItemsRefusal> add(const QString& path, const QString& name) = 0;
    /// Switches off the first item shown under `name`, the user's own before the system's.
    virtual std::optional<LoginItemsRefusal> hide(const QString& name) = 0;
    /// Switches the user's switched-off entry `fileName` on again; `notFound` when there is
    /// no such switched-off entry.
    virtual std::optional<LoginItemsRefusal> show(const QString& fileName) = 0;

    /// The session's autostart folders.
    static LoginItems& system();
};

} // namespace zelvix::platform
