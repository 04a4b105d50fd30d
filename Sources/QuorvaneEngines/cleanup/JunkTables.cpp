/*
 * Holds the fixed data of the junk scan: the categories with their texts, icons and default
 * selection, and the known folders with the label each one gets. The rows are compile-time
 * constants in file-local arrays, and the functions at the end hand them out as read-only spans.
 * Nothing here touches the disk or checks that a folder exists. Folder paths are relative to the
 * home folder and have no leading slash, so a caller has to join them to it.
 */
#include "cleanup/JunkTables.h"

namespace zelvix::JunkTables {
namespace {

// Position is meaning here: the category with index n is element n - 1, so "dev", the sixth row,
// has index 6 and is element 5. A row added in the middle or moved shifts the index of the rows
// after it. The array size comes from `categoryCount`, so a row too many does not compile, and the
// constant has to change together with the table. The last field decides whether a category
// arrives selected: caches, logs and broken files do, while installers, recordings, downloads,
// archives, backups and the Trash wait for the user's choice.
constexpr std::array<JunkCategoryInfo, categoryCount> kCategories = {{
    {"caches", "categoryCaches"_key, "categoryCachesSubtitle"_key, "sparkles", true},
    {"containerCaches", "categoryContainersCaches"_key, "categoryContainersCachesSubtitle"_key,
     "shippingbox.and.arrow.backward", true},
    {"webData", "categoryWebData"_key, "categoryWebDataSubtitle"_key, "globe", true},
    {"installers", "categoryInstallers"_key, "categoryInstallersSubtitle"_key, "shippingbox", false},
    // Messenger data is the user's own: it arrives unselected.
    {"mediaCaches", "categoryMediaMessengers"_key, "categoryMediaMessengersSubtitle"_key,
     "bubble.left.and.bubble.right", false},
    {"dev", "categoryDev"_key, "categoryDevSubtitle"_key, "hammer", true},
    {"recordings", "categoryScreenRecordings"_key, "categoryScreenRecordingsSubtitle"_key,
     "video.badge.waveform", false},
    {"logs", "categoryLogs"_key, "categoryLogsSubtitle"_key, "doc.text", true},
    {"trash", "categoryTrash"_key, "categoryTrashSubtitle"_key, "trash", false},
    {"downloads", "categoryDownloads"_key, "categoryDownloadsSubtitle"_key, "arrow.down.circle", false},
    {"appLeftovers", "spaceHogsZoneAppLeftovers"_key, "spaceHogsZoneAppLeftoversDesc"_key, "archivebox",
     true},
    {"xcodeArchives", "categoryXcodeArchives"_key, "categoryXcodeArchivesSubtitle"_key,
     "shippingbox.circle.fill", false},
    {"mailDownloads", "categoryMailDownloads"_key, "categoryMailDownloadsSubtitle"_key, "envelope.fill",
     false},
    {"brokenPreferences", "categoryBrokenPreferences"_key, "categoryBrokenPreferencesSubtitle"_key,
     "exclamationmark.triangle.fill", true},
    {"brokenDownloads", "categoryBrokenDownloads"_key, "categoryBrokenDownloadsSubtitle"_key,
     "arrow.down.to.line.compact", true},
    {"iosBackups", "categoryIOSBackups"_key, "categoryIOSBackupsSubtitle"_key, "iphone", false},
    {"cloudCaches", "categoryCloudCaches"_key, "categoryCloudCachesSubtitle"_key, "cloud.fill", true},
}};

// The number in the array type must match the rows: one too many does not compile, but one too few
// leaves a last row of null pointers without an error. The same holds for the web, media and
// developer tables below. Each path here contains "/Containers/" or "/Library/Caches/" once joined
// to the home folder, so `JunkRemoval::isDirectRemovalPlace` accepts it and a refusal by the Trash
// can end in direct removal.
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

// The rows under "Library/Application Support" match no direct-removal place by their path below
// the home folder, unlike the three under "Library/Caches". Profile data is listed for the
// "Default" profile alone, so other profiles are not covered by these rows.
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

// Rows name a cache or data subfolder, not the application's whole support folder: "Slack/Cache",
// for instance, leaves the rest of "Slack" alone. Shortening such a path would widen what a
// deletion takes.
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

// Rows may overlap: ".cache/pip" lies inside ".cache", and both are listed. Adding the sizes up
// plainly would count the inner folder twice; with 500 MB in ".cache", 200 MB of it pip's,
// `JunkItemSet::countedOnceBytes` gives 500 MB and not 700 MB, provided both items are in the set
// it gets.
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

// These labels are text keys, not fixed strings, which is why the table has its own row type and
// cannot be walked together with the other folder tables.
constexpr std::array<KnownFolderKeyRow, 4> kCloudCaches = {{
    {"Dropbox/.dropbox.cache", "scanItemDropboxCache"_key},
    {"Library/Application Support/Google/DriveFS", "scanItemGoogleDriveCache"_key},
    {"Library/Caches/OneDrive", "scanItemOneDriveCache"_key},
    {"Library/Caches/com.box.desktop", "scanItemBoxCache"_key},
}};

} // namespace

// A span owns nothing, but the arrays have static storage, so the spans returned here and below
// stay valid for the whole run and can be kept without copying. Rows come in table order.
std::span<const JunkCategoryInfo> categories() { return kCategories; }
std::span<const KnownFolderRow> containerRows() { return kContainers; }
std::span<const KnownFolderRow> webRows() { return kWeb; }
std::span<const KnownFolderRow> mediaRows() { return kMedia; }
std::span<const KnownFolderRow> developerRows() { return kDeveloper; }
std::span<const KnownFolderKeyRow> cloudCacheRows() { return kCloudCaches; }

} // namespace zelvix::JunkTables
