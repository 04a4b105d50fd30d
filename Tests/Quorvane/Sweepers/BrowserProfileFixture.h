#pragma once

// Browser profiles of the test's own: real SQLite databases in the layouts Firefox and the
// Chromium family write, with caches and the files a clean must leave.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zelvix::test {

/// One open connection of the test's own.
class TestDatabase
{
public:
    explicit TestDatabase(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK) << path.toStdString();
    }
    ~TestDatabase() { sqlite3_close(m_db); }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    /// Runs `sql`; returns SQLite's result code.
    int exec(const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        return rc;
    }
    /// The first column of the first row of `sql`, as text.
    QString value(const QString& sql)
    {
        sqlite3_stmt* statement = nullptr;
        QString result;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

/// A database file's check and row counts, opened afresh.
inline QString integrityOf(const QString& path)
{
    TestDatabase db(path);
    return db.value(QStringLiteral("PRAGMA integrity_check"));
}
inline int rowsOf(const QString& path, const QString& table)
{
    TestDatabase db(path);
    return db.value(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

/// Firefox's "places.sqlite" in write-ahead mode: visits, addresses (one bookmarked, one
/// with a keyword) and enough text that emptying it gives pages back.
inline void makeFirefoxPlaces(const QString& path)
{
    TestDatabase db(path);
    db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    db.exec(QStringLiteral(
        "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT, title TEXT, visit_count INTEGER DEFAULT 0,"
        " last_visit_date INTEGER);"
        "CREATE TABLE moz_historyvisits(id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER,"
        " visit_date INTEGER, visit_type INTEGER);"
        "CREATE TABLE moz_bookmarks(id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, title TEXT);"
        "CREATE TABLE moz_keywords(id INTEGER PRIMARY KEY, keyword TEXT, place_id INTEGER);"
        "CREATE TABLE moz_inputhistory(place_id INTEGER, input TEXT, use_count INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        " INSERT INTO moz_places SELECT i, 'http://127.0.0.1/site' || i || '/', hex(randomblob(300)), 3, 1700000000"
        " FROM n;"
        "INSERT INTO moz_historyvisits(place_id, visit_date, visit_type) SELECT id, 1700000000, 1 FROM moz_places;"
        "INSERT INTO moz_bookmarks(type, fk, parent, title) VALUES (1, 7, 2, 'kept'), (2, NULL, 1, 'folder');"
        "INSERT INTO moz_keywords(keyword, place_id) VALUES ('k', 9);"
        "INSERT INTO moz_inputhistory VALUES (3, 'sit', 1);"));
}

inline void makeFirefoxCookies(const QString& path)
{
    TestDatabase db(path);
    db.exec(QStringLiteral("CREATE TABLE moz_cookies(id INTEGER PRIMARY KEY, host TEXT, name TEXT, value TEXT);"
                           "INSERT INTO moz_cookies(host, name, value) VALUES ('.a.example', 'sid', 'secret'),"
                           " ('.b.example', 'x', hex(randomblob(2000)));"));
}

/// A Chromium-family "History" in rollback-journal mode (as the browser keeps it), with its
/// schema version and a download that stays.
inline void makeChromiumHistory(const QString& path)
{
    TestDatabase db(path);
    db.exec(QStringLiteral(
        "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
        "INSERT INTO meta VALUES ('version', '67');"
        "CREATE TABLE urls(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, visit_count INTEGER);"
        "CREATE TABLE visits(id INTEGER PRIMARY KEY, url INTEGER NOT NULL, visit_time INTEGER NOT NULL);"
        "CREATE TABLE keyword_search_terms(keyword_id INTEGER, url_id INTEGER, term LONGVARCHAR);"
        "CREATE TABLE downloads(id INTEGER PRIMARY KEY, target_path LONGVARCHAR);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        " INSERT INTO urls SELECT i, 'http://127.0.0.1/site' || i || '/', hex(randomblob(300)), 2 FROM n;"
        "INSERT INTO visits(url, visit_time) SELECT id, 13300000000000000 FROM urls;"
        "INSERT INTO keyword_search_terms VALUES (2, 5, 'secret search');"
        "INSERT INTO downloads(target_path) VALUES ('/home/u/Downloads/kept.iso');"));
}

inline void makeChromiumCookies(const QString& path)
{
    TestDatabase db(path);
    db.exec(QStringLiteral("CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
                           "INSERT INTO meta VALUES ('version', '21');"
                           "CREATE TABLE cookies(creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL,"
                           " name TEXT NOT NULL, value TEXT NOT NULL);"
                           "INSERT INTO cookies VALUES (1, '.a.example', 'sid', hex(randomblob(2000)));"));
}

/// A plain file of `bytes` bytes.
inline void writeFile(const QString& path, qsizetype bytes, char fill = 'x')
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(QByteArray(bytes, fill));
}

} // namespace zelvix::test
