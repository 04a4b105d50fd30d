#pragma once

#include "PropertyListValue.h"
#include "RegularFile.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// What reading a property-list file found.
struct PropertyListFile
{
    enum class Status {
        /// Read and parsed; `root` holds the value.
        parsed,
        /// Missing, not a regular file, or not readable.
        unreadable,
        /// Larger than the cap, so never parsed; `sizeBytes` holds its size.
        tooLarge,
        /// Read, but not a property list (see `PropertyList::parse`).
        damaged,
    };

    Status status = Status::unreadable;
    /// The file's size in bytes when it could be opened.
    std::int64_t sizeBytes = 0;
    std::optional<PropertyListValue> root;

    /// The top-level dictionary; absent when the file did not parse or its top level is
    /// anything else.
    std::optional<PropertyListDictionary> dictionary() const
    {
        return root ? root->toDictionary() : std::nullopt;
    }
};

/// Reads property lists in their XML and binary forms (libplist). Any thread.
namespace PropertyList {

/// How deep lists and dictionaries may nest; deeper input reads as damaged.
constexpr int kMaxNesting = 512;

/// The value that `bytes` hold, or absent when they are damaged: empty, OpenStep or JSON
/// text, an XML document that is cut short, holds a NUL byte or leaves its `plist` element
/// open, a binary list whose offsets or references point outside it, whose objects contain
/// themselves, whose shared objects would spell out to more values than it has bytes (plus
/// 100,000), or whose texts hold a NUL, and anything nested deeper than `kMaxNesting`.
/// Never crashes on any input.
std::optional<PropertyListValue> parse(QByteArrayView bytes);

/// The top-level dictionary of `bytes`; absent when damaged or not a dictionary.
std::optional<PropertyListDictionary> parseDictionary(QByteArrayView bytes);

/// Reads and parses the regular file at `path` when it holds at most `maxBytes` bytes.
/// Opening never blocks (a FIFO reads as unreadable); a file that grows past the cap
/// while read counts as too large.
PropertyListFile readFile(const QString& path, std::int64_t maxBytes,
                          const RegularFile::Options& options = RegularFile::Options{});
/// The same for a path as the file system stores it.
PropertyListFile readFile(const NativePath& path, std::int64_t maxBytes,
                          const RegularFile::Options& options = RegularFile::Options{});

} // namespace PropertyList

} // namespace zelvix::platform
