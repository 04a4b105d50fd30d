#pragma once

#include "UserFacingError.h"

#include <QString>

namespace zelvix::platform {

/// A failed file-system call: the error number and the system's own text for it ("No such
/// file or directory"), which is the description. The path is kept for callers that name it.
class FileSystemError : public UserFacingError
{
public:
    FileSystemError(int errorNumber, QString path);

    int errorNumber() const { return m_errorNumber; }
    const QString& path() const { return m_path; }

private:
    int m_errorNumber;
    QString m_path;
};

} // namespace zelvix::platform
