#pragma once

#include "texts/LocalizedKey.h"

namespace zelvix {

/// A known folder (or file) below the home folder and the label its item carries.
struct KnownFolderRow
{
    const char* relativePath;
    const char* label;
};

/// A known folder whose label is a text of the tables, read when a scan lists it.
struct KnownFolderKeyRow
{
    const char* relativePath;
    LocalizedKey label;
};

} // namespace zelvix
