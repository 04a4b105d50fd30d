#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace zelvix::test {

/// A temporary folder that is removed by its bytes. QTemporaryDir walks its tree by names
/// decoded as text, so a file whose name is not UTF-8 (as the odd-name fixtures plant) stays
/// behind with its folders; this removes the whole tree whatever its names are.
class ByteNamedTemporaryDir : public QTemporaryDir
{
public:
    using QTemporaryDir::QTemporaryDir;
    ~ByteNamedTemporaryDir()
    {
        if (!isValid() || !autoRemove())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), ignored);
    }
    ByteNamedTemporaryDir(const ByteNamedTemporaryDir&) = delete;
    ByteNamedTemporaryDir& operator=(const ByteNamedTemporaryDir&) = delete;
};

} // namespace zelvix::test
