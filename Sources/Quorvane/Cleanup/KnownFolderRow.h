#pragma once

namespace zelvix {

/// A known folder (or file) below the home folder and the label its item carries.
struct KnownFolderRow
{
    const char* relativePath;
    const char* label;
};

} // namespace zelvix
