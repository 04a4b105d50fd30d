#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// The browser databases a privacy clean empties of their traces.
enum class BrowserDatabaseKind {
    /// A Chromium-family "History": visits, addresses, searches typed.
    chromiumHistory,
    /// A Chromium-family "Cookies".
    chromiumCookies,
    /// Firefox's "places.sqlite": visits, and the addresses no bookmark or keyword keeps.
    firefoxHistory,
    /// Firefox's "cookies.sqlite".
    firefoxCookies,
    /// Safari's "History.db".
    safariHistory,
};

/// Empties a browser's history or cookie database of its traces inside the database's own
/// locking, so the file stays a valid database of the browser's schema and whatever else it
/// holds (bookmarks, downloads, settings) stays. A database its browser holds open is left as
/// it is. Blocking; any thread.
class BrowserDatabaseCleaner
{
public:
    enum class State {
        cleaned,
        /// Another connection (the running browser) holds the database: nothing was changed.
        heldOpen,
        /// Not there, not a database, reached through a link, or it failed: nothing changed.
        leftAlone,
    };
    struct Outcome
    {
        State state = State::leftAlone;
        /// What the file and its journals gave back to the disk (allocated blocks).
        std::int64_t freedBytes = 0;
    };

    /// The kind of the database at `path`, by its file name; nothing for any other file.
    static std::optional<BrowserDatabaseKind> kindOf(const QString& path);

    /// Whether the file at `path` (reached from `home` without a link) is an SQLite database:
    /// its header says so, or it is empty, which SQLite opens as an empty database.
    static bool isDatabaseFile(const QString& path, const QString& home);

    /// Deletes the traces of the database at `path`, reached from `home` without a link on the
    /// way, in one write transaction (a database that fails its quick check is not written to);
    /// then makes the file give back the freed pages.
    static Outcome clean(const QString& path, BrowserDatabaseKind kind, const QString& home);
};

} // namespace zelvix
