#pragma once

#include "ProcessTable.h"
#include "PropertyListValue.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// What an application bundle ("Foo.app") declares about itself in "Contents/Info.plist".
/// Reading blocks on the file system; any thread.
class BundleInfo
{
public:
    /// How much of Info.plist is read at most: a larger file declares nothing.
    static constexpr std::int64_t kInfoPlistMaxBytes = 1024 * 1024;

    /// Declares nothing.
    BundleInfo() = default;

    /// Reads "<bundlePath>/Contents/Info.plist" (XML or binary). A missing, unreadable,
    /// oversized or damaged file, or one whose top level is not a dictionary, declares nothing.
    static BundleInfo read(const QString& bundlePath, std::int64_t maxBytes = kInfoPlistMaxBytes);
    /// The same for the bundle whose "Contents" folder is `contentsFolder`.
    static BundleInfo readContents(const QString& contentsFolder, std::int64_t maxBytes = kInfoPlistMaxBytes);

    /// The text under `key`; absent when the key is missing or holds anything but a text.
    std::optional<QString> string(const QString& key) const { return m_keys.string(key); }
    std::optional<QString> identifier() const { return string(QStringLiteral("CFBundleIdentifier")); }
    std::optional<QString> shortVersion() const
    {
        return string(QStringLiteral("CFBundleShortVersionString"));
    }
    std::optional<QString> executableName() const { return string(QStringLiteral("CFBundleExecutable")); }
    /// Every key the file holds, whatever its type.
    const PropertyListDictionary& keys() const { return m_keys; }

    /// The running instances of the bundle with `identifier`: this user's processes whose
    /// executable (/proc/<pid>/exe) lies directly in "<X>.app/Contents/MacOS/" of a bundle
    /// that declares exactly that identifier. In pid order; empty for an empty identifier.
    static std::vector<ProcessStatRecord> runningInstances(const QString& identifier);
    static std::vector<ProcessStatRecord> runningInstances(const QString& identifier, ProcessTable& table,
                                                           std::uint32_t userId);

    /// The bundle folder ("/Applications/Foo.app") whose "Contents/MacOS/" directly holds
    /// `executablePath`; empty when there is none.
    static QString bundleOfExecutable(const QString& executablePath);

private:
    explicit BundleInfo(PropertyListDictionary keys) : m_keys(std::move(keys)) {}

    PropertyListDictionary m_keys;
};

} // namespace zelvix::platform
