#include "sweepers/BrowserDatabaseCleaner.h"

#include "DirectoryHandle.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace zelvix {
namespace {

using State = BrowserDatabaseCleaner::State;

/// One statement of a clean and what it needs of the schema ("table" or "table.column"); a
/// statement whose tables are not there (an older or newer schema) is passed over.
struct TraceStatement
{
    const char* sql;
    std::vector<const char*> needs;
};

const std::vector<TraceStatement>& statementsOf(BrowserDatabaseKind kind)
{
    static const std::vector<TraceStatement> chromiumHistory = {
        {"DELETE FROM visits", {"visits"}},
        {"DELETE FROM visit_source", {"visit_source"}},
        {"DELETE FROM keyword_search_terms", {"keyword_search_terms"}},
        {"DELETE FROM segment_usage", {"segment_usage"}},
        {"DELETE FROM segments", {"segments"}},
        {"DELETE FROM visited_links", {"visited_links"}},
        {"DELETE FROM content_annotations", {"content_annotations"}},
        {"DELETE FROM context_annotations", {"context_annotations"}},
        {"DELETE FROM clusters_and_visits", {"clusters_and_visits"}},
        {"DELETE FROM clusters", {"clusters"}},
        {"DELETE FROM cluster_keywords", {"cluster_keywords"}},
        {"DELETE FROM cluster_visit_duplicates", {"cluster_visit_duplicates"}},
        {"DELETE FROM urls", {"urls"}},
    };
    static const std::vector<TraceStatement> chromiumCookies = {{"DELETE FROM cookies", {"cookies"}}};
    // The places a bookmark or a keyword points at are the user's, not history: they stay,
    // with their visit figures cleared.
    static const std::vector<TraceStatement> firefoxHistory = {
        {"DELETE FROM moz_historyvisits", {"moz_historyvisits"}},
        {"DELETE FROM moz_inputhistory", {"moz_inputhistory"}},
        {"DELETE FROM moz_places_metadata", {"moz_places_metadata"}},
        {"DELETE FROM moz_places_metadata_search_queries", {"moz_places_metadata_search_queries"}},
        {"CREATE TEMP TABLE zelvix_kept_places(id INTEGER PRIMARY KEY)", {"moz_places"}},
        {"INSERT OR IGNORE INTO zelvix_kept_places SELECT fk FROM moz_bookmarks WHERE fk IS NOT NULL",
         {"moz_places", "moz_bookmarks.fk"}},
        {"INSERT OR IGNORE INTO zelvix_kept_places SELECT place_id FROM moz_keywords WHERE place_id IS NOT NULL",
         {"moz_places", "moz_keywords.place_id"}},
        {"DELETE FROM moz_places WHERE id NOT IN (SELECT id FROM zelvix_kept_places)", {"moz_places"}},
        {"DROP TABLE temp.zelvix_kept_places", {"moz_places"}},
        {"UPDATE moz_places SET visit_count = 0", {"moz_places.visit_count"}},
        {"UPDATE moz_places SET last_visit_date = NULL", {"moz_places.last_visit_date"}},
        {"DELETE FROM moz_annos WHERE place_id NOT IN (SELECT id FROM moz_places)", {"moz_annos.place_id"}},
        {"DELETE FROM moz_origins WHERE id NOT IN (SELECT origin_id FROM moz_places WHERE origin_id IS NOT NULL)",
         {"moz_origins", "moz_places.origin_id"}},
    };
    static const std::vector<TraceStatement> firefoxCookies = {{"DELETE FROM moz_cookies", {"moz_cookies"}}};
    static const std::vector<TraceStatement> safariHistory = {
        {"DELETE FROM history_visits", {"history_visits"}},
        {"DELETE FROM history_tombstones", {"history_tombstones"}},
        {"DELETE FROM history_items", {"history_items"}},
    };
    switch (kind) {
    case BrowserDatabaseKind::chromiumHistory:
        return chromiumHistory;
    case BrowserDatabaseKind::chromiumCookies:
        return chromiumCookies;
    case BrowserDatabaseKind::firefoxHistory:
        return firefoxHistory;
    case BrowserDatabaseKind::firefoxCookies:
        return firefoxCookies;
    case BrowserDatabaseKind::safariHistory:
        return safariHistory;
    }
    return chromiumCookies;
}

bool isHeld(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// One open database connection, closed on every path.
class Connection
{
public:
    explicit Connection(const QString& path)
    {
        // Never made, and never opened through a link in its last component (the folders on
        // the way were checked by the caller).
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
        if (m_db) {
            // A browser in the middle of a write gets a moment to finish; one that keeps the
            // database locked does not.
            sqlite3_busy_timeout(m_db, 250);
            sqlite3_extended_result_codes(m_db, 1);
        }
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_db != nullptr; }

    int exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    /// The first column of the first row of `sql` with `first` and `second` bound as text;
    /// `rc` gets the step's result.
    QString single(const char* sql, int& rc, const QString& first = {}, const QString& second = {})
    {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            return {};
        }
        const QByteArray a = first.toUtf8();
        const QByteArray b = second.toUtf8();
        if (sqlite3_bind_parameter_count(statement) >= 1)
            sqlite3_bind_text(statement, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        if (sqlite3_bind_parameter_count(statement) >= 2)
            sqlite3_bind_text(statement, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(statement);
        QString value;
        if (rc == SQLITE_ROW) {
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return value;
    }

    /// Whether the schema has the table, or the table's column ("table.column"); the names
    /// are bound, never written into the statement.
    bool has(const QString& need, int& rc)
    {
        const qsizetype dot = need.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return !single("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", rc, need).isEmpty();
        return !single("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", rc, need.left(dot), need.mid(dot + 1))
                    .isEmpty();
    }

private:
    sqlite3* m_db = nullptr;
};

/// What the database and its journals take on the disk now.
std::int64_t allocatedBytes(const QString& path, const QString& home)
{
    std::int64_t total = 0;
    for (const QString& file : {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
                                path + QStringLiteral("-shm")}) {
        const auto entry = platform::DirectoryHandle::describe(file, home);
        if (entry && entry->isRegularFile())
            total += entry->allocatedBytes;
    }
    return total;
}

/// Runs the clean inside one write transaction; the transaction is rolled back on anything
/// but success.
State deleteTraces(Connection& db, BrowserDatabaseKind kind)
{
    int rc = db.exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return isHeld(rc) ? State::heldOpen : State::leftAlone;
    const auto fail = [&db](int code) {
        db.exec("ROLLBACK");
        return isHeld(code) ? State::heldOpen : State::leftAlone;
    };
    // A database that is damaged already is not written to.
    if (db.single("PRAGMA quick_check", rc) != QLatin1String("ok"))
        return fail(rc);
    for (const TraceStatement& statement : statementsOf(kind)) {
        bool applies = true;
        for (const char* need : statement.needs) {
            applies = db.has(QString::fromLatin1(need), rc);
            if (rc != SQLITE_OK)
                return fail(rc);
            if (!applies)
                break;
        }
        if (!applies)
            continue;
        rc = db.exec(statement.sql);
        if (rc != SQLITE_OK)
            return fail(rc);
    }
    rc = db.exec("COMMIT");
    if (rc != SQLITE_OK)
        return fail(rc);
    return State::cleaned;
}

} // namespace

std::optional<BrowserDatabaseKind> BrowserDatabaseCleaner::kindOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name == QLatin1String("History"))
        return BrowserDatabaseKind::chromiumHistory;
    if (name == QLatin1String("Cookies"))
        return BrowserDatabaseKind::chromiumCookies;
    if (name == QLatin1String("places.sqlite"))
        return BrowserDatabaseKind::firefoxHistory;
    if (name == QLatin1String("cookies.sqlite"))
        return BrowserDatabaseKind::firefoxCookies;
    if (name == QLatin1String("History.db"))
        return BrowserDatabaseKind::safariHistory;
    return std::nullopt;
}

bool BrowserDatabaseCleaner::isDatabaseFile(const QString& path, const QString& home)
{
    const auto entry = platform::DirectoryHandle::describe(path, home);
    if (!entry || !entry->isRegularFile())
        return false;
    if (entry->sizeBytes == 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray header("SQLite format 3\0", 16);
    return file.read(header.size()) == header;
}

BrowserDatabaseCleaner::Outcome BrowserDatabaseCleaner::clean(const QString& path, BrowserDatabaseKind kind,
                                                              const QString& home)
{
    Outcome outcome;
    const auto entry = platform::DirectoryHandle::describe(path, home);
    if (!entry || !entry->isRegularFile())
        return outcome;
    const std::int64_t before = allocatedBytes(path, home);
    {
        Connection db(path);
        if (!db.isOpen())
            return outcome;
        // Deleted rows are overwritten, not only unlinked from the tree.
        db.exec("PRAGMA secure_delete = ON");
        outcome.state = deleteTraces(db, kind);
        if (outcome.state != State::cleaned)
            return outcome;
        // The freed pages go back to the disk; a browser that opened the file meanwhile keeps
        // them, which changes nothing of what was deleted.
        db.exec("VACUUM");
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    outcome.freedBytes = std::max<std::int64_t>(0, before - allocatedBytes(path, home));
    return outcome;
}

} // namespace zelvix
