#pragma once

#include "duplicates/FileCategoryFromName.h"
#include "NativePath.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// One file of a set of identical files.
struct DuplicateFile
{
    using Date = std::chrono::system_clock::time_point;

    /// The row's identity, unique within one scan: the walked path's `identifier()`.
    QString id;
    /// The size when the group was built; 0 when it could not be read then.
    std::int64_t sizeBytes = 0;
    /// The content modification date; absent when it could not be read.
    std::optional<Date> modifiedDate;
    FileCategory category = FileCategory::other;
    /// The file as walked, byte for byte: what the actions take. A record made from text
    /// alone (a sample) leaves it empty and is named by its id.
    platform::NativePath nativePath;

    /// The file to act on.
    platform::NativePath location() const { return nativePath.isEmpty() ? platform::NativePath::fromText(id) : nativePath; }
    /// The path for showing, searching and the rules that go by folder names.
    QString path() const { return location().displayText(); }
    bool operator==(const DuplicateFile&) const = default;

    /// The file at `path`, of the kind its name gives.
    static DuplicateFile at(const platform::NativePath& path, std::int64_t sizeBytes, std::optional<Date> modifiedDate)
    {
        return {path.identifier(), sizeBytes, modifiedDate, FileCategories::from(path.displayText()), path};
    }
    /// A file the application names as text (samples).
    static DuplicateFile at(const QString& path, std::int64_t sizeBytes, std::optional<Date> modifiedDate)
    {
        return at(platform::NativePath::fromText(path), sizeBytes, modifiedDate);
    }
};

/// Files of identical content: at least two, oldest first, undated ones first.
struct DuplicateGroup
{
    /// The id of one member; unique within one scan.
    QString id;
    std::vector<DuplicateFile> files;

    /// One copy's size times the number of copies beside the kept file.
    std::int64_t wastedBytes() const
    {
        return files.empty() ? 0 : files.front().sizeBytes * std::int64_t(files.size() - 1);
    }
    /// The kind of the first file; `other` for a group without files.
    FileCategory category() const { return files.empty() ? FileCategory::other : files.front().category; }
    bool operator==(const DuplicateGroup&) const = default;

    /// A group of `files`, named after the first.
    static DuplicateGroup of(std::vector<DuplicateFile> files)
    {
        QString id = files.empty() ? QString() : files.front().id;
        return {std::move(id), std::move(files)};
    }
};

} // namespace zelvix
