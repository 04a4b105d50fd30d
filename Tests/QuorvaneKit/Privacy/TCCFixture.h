#pragma once

#include "AuditorFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

namespace zelvix::test {

/// One row of a fixture privacy database; a null text is stored as SQL NULL.
struct TCCRow
{
    const char* service;
    const char* client;
    qint64 clientType;
    qint64 authValue;
};

/// Writes a tiny privacy database (the four columns the auditor reads, plus one it does not)
/// at `file`, creating its folders.
inline void writeTCCDatabase(const QString& file, const std::vector<TCCRow>& rows,
                             const char* schema = "CREATE TABLE access (service TEXT, client TEXT, "
                                                  "client_type INTEGER, auth_value INTEGER, "
                                                  "last_modified INTEGER)")
{
    QDir().mkpath(QFileInfo(file).path());
    QFile::remove(file);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    for (const TCCRow& row : rows) {
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(database,
                                     "INSERT INTO access (service, client, client_type, auth_value) "
                                     "VALUES (?, ?, ?, ?)",
                                     -1, &insert, nullptr),
                  SQLITE_OK);
        if (row.service)
            sqlite3_bind_text(insert, 1, row.service, -1, SQLITE_TRANSIENT);
        if (row.client)
            sqlite3_bind_text(insert, 2, row.client, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, row.clientType);
        sqlite3_bind_int64(insert, 4, row.authValue);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    sqlite3_close(database);
}

/// Writes a minimal application bundle declaring `identifier`; answers its real folder.
inline QString writeApplication(const QString& bundleFolder, const QString& identifier)
{
    const QString plist = bundleFolder + QStringLiteral("/Contents/Info.plist");
    QDir().mkpath(QFileInfo(plist).path());
    QFile out(plist);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>CFBundleIdentifier</key><string>" +
              identifier.toUtf8() + "</string></dict></plist>\n");
    return bundleFolder;
}

} // namespace zelvix::test
