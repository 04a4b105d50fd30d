#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace zelvix {

/// The one folder a screenshot run makes its sample homes and demo files in. It becomes the
/// process's temporary folder, so every QTemporaryDir a screen's demo opens lies inside it,
/// and it is removed by its bytes when the run ends: demos kept alive by their own steps to
/// the last moment, and files whose names are not UTF-8, no longer stay behind in /tmp.
class ScratchFolder
{
public:
    ScratchFolder() : m_dir(QDir::tempPath() + QStringLiteral("/zelvix-shots-XXXXXX"))
    {
        m_dir.setAutoRemove(false);
        if (m_dir.isValid())
            qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    }
    ~ScratchFolder()
    {
        if (!m_dir.isValid())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(m_dir.path()).toStdString(), ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    QTemporaryDir m_dir;
};

} // namespace zelvix
