#pragma once

#include "ByteNamedTemporaryDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace zelvix::test {

/// A private folder for files a test writes and reads back whole.
class FileFixture
{
public:
    FileFixture() { EXPECT_TRUE(m_dir.isValid()); }

    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    /// Writes `bytes` as the file at `relative`, making its folders and replacing what was
    /// there; answers the file's path.
    QString write(const QString& relative, const QByteArray& bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        EXPECT_EQ(out.write(bytes), bytes.size());
        return file;
    }

    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    ByteNamedTemporaryDir m_dir;
};

} // namespace zelvix::test
