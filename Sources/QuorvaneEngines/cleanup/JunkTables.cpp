#include "cleanup/JunkTables.h"

namespace zelvix::JunkTables {
namespace {

using K = LocalizedKey;

constexpr std::array<JunkCategoryInfo, categoryCount> kCategories = {{
    {"caches", K::categoryCaches, K::categoryCachesSubtitle, "sparkles", true},
    {"containerCaches", K::categoryContainersCaches, K::categoryContainersCachesSubtitle,
     "shippingbox.and.arrow.backward", true},
    {"webData", K::categoryWebData, K::categoryWebDataSubtitle, "globe", true},
    {"installers", K::categoryInstallers, K::categoryInstallersSubtitle, "shippingbox", false},
    // Messenger data is the user's own: it arrives unselected.
    {"mediaCaches", K::categoryMediaMessengers, K::categoryMediaMessengersSubtitle,
     "bubble.left.and.bubble.right", false},
    {"dev", K::categoryDev, K::categoryDevSubtitle, "hammer", true},
    {"recordings", K::categoryScreenRecordings, K::categoryScreenRecordingsSubtitle, "video.badge.waveform", false},
    {"logs", K::categoryLogs, K::categoryLogsSubtitle, "doc.text", true},
    {"trash", K::categoryTrash, K::categoryTrashSubtitle, "trash", false},
    {"downloads", K::categoryDownloads, K::categoryDownloadsSubtitle, "arrow.down.circle", false},
    {"appLeftovers", K::spaceHogsZoneAppLeftovers, K::spaceHogsZoneAppLeftoversDesc, "archivebox", true},
    {"xcodeArchives", K::categoryXcodeArchives, K::categoryXcodeArchivesSubtitle, "shippingbox.circle.fill", false},
    {"mailDownloads", K::categoryMailDownloads, K::categoryMailDownloadsSubtitle, "envelope.fill", false},
    {"brokenPreferences", K::categoryBrokenPreferences, K::categoryBrokenPreferencesSubtitle,
     "exclamationmark.triangle.fill", true},
    {"brokenDownloads", K::categoryBrokenDownloads, K::categoryBrokenDownloadsSubtitle,
     "arrow.down.to.line.compact", true},
    {"iosBackups", K::categoryIOSBackups, K::categoryIOSBackupsSubtitle, "iphone", false},
    {"cloudCaches", K::categoryCloudCaches, K::categoryCloudCachesSubtitle, "cloud.fill", true},
}};

constexpr std::array<KnownFolderRow, 9> kContainers = {{
    {"Library/Containers/com.apple.mediaanalysisd/Data/Library/Caches", "macOS Media Analysis Cache"},
    {"Library/Containers/com.apple.photoanalysisd/Data/Library/Caches", "macOS Photo Analysis Cache"},
    {"Library/Containers/com.apple.wallpaper.agent/Data/Library/Caches", "macOS Wallpaper Cache"},
    {"Library/Containers/com.apple.AMPArtworkAgent/Data/Library/Caches", "Apple Music Artwork Cache"},
    {"Library/Containers/com.apple.AvatarUI.AvatarPickerMemojiPicker/Data/Library/Caches", "Memoji / Avatar Cache"},
    {"Library/Containers/com.microsoft.teams2.agent/Data/Library/Caches", "Teams Agent Cache"},
    {"Library/Caches/GeoServices", "macOS Maps & Geo Cache"},
    {"Library/Caches/com.apple.Safari/WebKitCache", "Safari WebKit Cache"},
    {"Library/Containers/com.apple.Safari/Data/Library/Caches", "Safari Container Cache"},
}};

constexpr std::array<KnownFolderRow, 14> kWeb = {{
    {"Library/Application Support/Google/Chrome/OptGuideOnDeviceModel", "Chrome AI Models (On-Device)"},
    {"Library/Application Support/Google/Chrome/OptGuideOnDeviceClassifierModel", "Chrome AI Classifier Model"},
    {"Library/Application Support/Google/Chrome/screen_ai", "Chrome Screen AI Model"},
    {"Library/Application Support/Google/Chrome/optimization_guide_model_store", "Chrome Model Store"},
    {"Library/Application Support/Google/Chrome/component_crx_cache", "Chrome Component CRX Cache"},
    {"Library/Application Support/Google/Chrome/extensions_crx_cache", "Chrome Extensions Cache"},
    {"Library/Application Support/Google/Chrome/Default/Service Worker", "Chrome Service Worker Cache"},
    {"Library/Application Support/Google/Chrome/Default/GPUCache", "Chrome GPU Cache"},
    {"Library/Application Support/Google/Chrome/Default/DawnWebGPUCache", "Chrome WebGPU Cache"},
    {"Library/Application Support/Google/GoogleUpdater", "Google Updater"},
    {"Library/Caches/Google", "Chrome Web Cache"},
    {"Library/Caches/com.operasoftware.Opera", "Opera Cache"},
    {"Library/Caches/com.brave.Browser", "Brave Cache"},
    {"Library/Application Support/Microsoft Edge/Default/Service Worker", "Edge Web Cache"},
}};

constexpr std::array<KnownFolderRow, 12> kMedia = {{
    {"Library/Caches/com.spotify.client", "Spotify Cache"},
    {"Library/Application Support/Spotify/PersistentCache", "Spotify Offline Songs"},
    {"Library/Caches/org.whispersystems.signal-desktop.ShipIt", "Signal Update Cache"},
    {"Library/Containers/com.microsoft.teams2/Data/Library/Caches", "Microsoft Teams Cache"},
    {"Library/Application Support/Slack/Cache", "Slack Cache"},
    {"Library/Application Support/discord/Cache", "Discord Cache"},
    {"Library/Caches/us.zoom.xos", "Zoom Cache"},
    // The Zoom client names its support folder after its web domain.
    {"Library/Application Support/zoom.us/data", "Zoom Data Cache"},
    {"Library/Caches/termius-updater", "Termius Updater Cache"},
    {"Library/Caches/com.tinyspeck.slackmacgap.ShipIt", "Slack Updater Cache"},
    {"Library/Caches/com.hnc.Discord.ShipIt", "Discord Updater Cache"},
    {"Library/Caches/com.microsoft.VSCode.ShipIt", "VS Code Updater Cache"},
}};

constexpr std::array<KnownFolderRow, 25> kDeveloper = {{
    {"Library/Developer/Xcode/DerivedData", "Xcode DerivedData"},
    {"Library/Developer/CoreSimulator/Devices", "iOS Simulator Device Data"},
    {"Library/Developer/CoreSimulator/Caches", "CoreSimulator Caches"},
    {"Library/Caches/Homebrew", "Homebrew Package Cache"},
    {".npm/_cacache", "npm Cache"},
    {"Library/Caches/pnpm", "pnpm Store Cache"},
    {"Library/Caches/pip", "Python pip Cache"},
    {".cache/pip", "Python pip User Cache"},
    {"Library/Caches/pypoetry", "Poetry Cache"},
    {".pyenv/cache", "Pyenv Cache"},
    {"Library/Caches/ms-playwright", "Playwright Browsers"},
    {"Library/Caches/org.swift.swiftpm", "Swift Package Manager Cache"},
    {".cache", "User .cache Folder"},
    {".gradle/caches", "Gradle Build Cache"},
    {".m2/repository", "Maven Local Repository Cache"},
    {".cargo/registry/cache", "Rust Cargo Cache"},
    {"Library/Caches/go-build", "Go Build Cache"},
    {"go/pkg/mod/cache", "Go Modules Cache"},
    {".bun/install/cache", "Bun Cache"},
    {"Library/Caches/yarn", "Yarn Cache"},
    {"Library/Caches/CocoaPods", "CocoaPods Cache"},
    {"Library/Caches/CloudKit", "CloudKit Cache"},
    {"Library/Caches/JetBrains", "JetBrains IDE Cache"},
    {"Library/Logs/JetBrains", "JetBrains IDE Logs"},
    {"Library/Application Support/Adobe/Common/Media Cache Files", "Adobe Media Cache"},
}};

constexpr std::array<KnownFolderKeyRow, 4> kCloudCaches = {{
    {"Dropbox/.dropbox.cache", K::scanItemDropboxCache},
    {"Library/Application Support/Google/DriveFS", K::scanItemGoogleDriveCache},
    {"Library/Caches/OneDrive", K::scanItemOneDriveCache},
    {"Library/Caches/com.box.desktop", K::scanItemBoxCache},
}};

} // namespace

std::span<const JunkCategoryInfo> categories() { return kCategories; }
std::span<const KnownFolderRow> containerRows() { return kContainers; }
std::span<const KnownFolderRow> webRows() { return kWeb; }
std::span<const KnownFolderRow> mediaRows() { return kMedia; }
std::span<const KnownFolderRow> developerRows() { return kDeveloper; }
std::span<const KnownFolderKeyRow> cloudCacheRows() { return kCloudCaches; }

} // namespace zelvix::JunkTables
