#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// The shredder's own failures, errors of the domain "FileShredder" with fixed Polish texts.
/// Every other failure is the file system's own error, passed on unchanged.
class FileShredderError : public UserFacingError
{
public:
    static constexpr const char* domain = "FileShredder";

    enum Code {
        /// The one-pass overwrite could not open the file for writing.
        cannotOpenForZeroing = 1,
        /// The three-pass overwrite could not open the file for writing.
        cannotOpenForDoD = 2,
        /// The file has other names (hard links), so its content was left as it is.
        sharedByOtherNames = 3,
        /// The file system writes new content to new blocks (copy-on-write) or the file shares
        /// its blocks with another, so overwriting would leave the old content; left as it is.
        contentNotReachable = 4,
    };

    explicit FileShredderError(Code code);

    Code code() const { return m_code; }

private:
    Code m_code;
};

} // namespace zelvix
