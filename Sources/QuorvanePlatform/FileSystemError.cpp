#include "FileSystemError.h"

#include "SystemErrorText.h"

namespace zelvix::platform {

FileSystemError::FileSystemError(int errorNumber, QString path)
    : UserFacingError(systemErrorText(errorNumber)), m_errorNumber(errorNumber), m_path(std::move(path))
{
}

} // namespace zelvix::platform
