/*
 * Supplies four fixed lists of places, pairing a relative path with the label shown for it, as
 * spans over compile-time arrays. The arrays have static storage, so a span stays valid for the
 * whole run and can be read from several threads without locking. Row order carries meaning too:
 * `DiskHogScanner::measureTable` sizes a row without the rows listed before it that lie inside it,
 * so a nested place has to stand above its parent.
 */
#include "cleanup/DiskHogTables.h"

#include <array>

namespace zelvix::DiskHogTables {
namespace {

// The count in the type belongs to the table: a tenth row does not compile until it is raised, and
// a count above the rows given would leave blank rows at the end. No row here lies inside another,
// so order does not change their sizes.
constexpr std::array<KnownFolderRow, 9> kBrowser = {{
    {"Library/Application Support/Google/Chrome/OptGuideOnDeviceModel", "Chrome AI Models (On-Device)"},
    {"Library/Application Support/Google/Chrome/OptGuideOnDeviceClassifierModel", "Chrome AI Classifier"},
    {"Library/Application Support/Google/Chrome/screen_ai", "Chrome Screen AI Model"},
    {"Library/Application Support/Google/Chrome/Default/Service Worker", "Chrome Service Worker Cache"},
    {"Library/Application Support/Google/GoogleUpdater", "Google Updater"},
    {"Library/Caches/Google", "Chrome Web Cache"},
    {"Library/Caches/com.operasoftware.Opera", "Opera Cache"},
    {"Library/Caches/com.brave.Browser", "Brave Cache"},
    {"Library/Application Support/Microsoft Edge/Default/Service Worker", "Edge Web Cache"},
}};

// All three paths contain "Containers/com.apple", the part by which the junk scan recognises
// container rows behind Full Disk Access.
constexpr std::array<KnownFolderRow, 3> kContainers = {{
    {"Library/Containers/com.apple.mediaanalysisd/Data/Library/Caches", "macOS Media Analysis Cache"},
    {"Library/Containers/com.apple.photoanalysisd/Data/Library/Caches", "macOS Photo Analysis Cache"},
    {"Library/Containers/com.apple.wallpaper.agent/Data/Library/Caches", "macOS Wallpaper Cache"},
}};

// `.cache` has to stay below `.cache/huggingface`. With 5 GB in the whole folder, 4 GB of it
// models, the models row shows 4 GB and `.cache` the other 1 GB; in the opposite order both rows
// would count those 4 GB. The Docker.raw and Docker.qcow2 rows name single files, not folders.
constexpr std::array<KnownFolderRow, 22> kDeveloper = {{
    {".ollama/models", "Ollama Local AI Models"},
    {".cache/huggingface", "HuggingFace AI Models & Weights"},
    {".lmstudio/models", "LM Studio AI Models"},
    {"Library/Application Support/LM Studio/models", "LM Studio Models"},
    {"Library/Caches/com.anthropic.claudedesktop", "Claude Desktop Cache"},
    {"Library/Application Support/Cursor/User/workspaceStorage", "Cursor AI Workspace Storage"},
    {"Library/Developer/CoreSimulator/Devices", "iOS Simulator Device Images"},
    {"Library/Developer/CoreSimulator/Caches", "iOS Simulator Runtime Caches"},
    {"Library/Developer/CoreSimulator/Temp", "iOS Simulator Temp Files"},
    {"Library/Developer/Xcode/iOS DeviceSupport", "iOS Device Symbols & Support"},
    {"Library/Developer/Xcode/DerivedData", "Xcode DerivedData"},
    {"Library/Caches/com.apple.dt.XCode", "Xcode Internal Cache"},
    {"Library/Caches/Homebrew", "Homebrew Packages"},
    {"Library/Caches/ms-playwright", "Playwright Browsers"},
    {"Library/Caches/termius-updater", "Termius Updater Cache"},
    {".npm/_cacache", "npm Global Cache"},
    {"Library/Caches/pnpm", "pnpm Store Cache"},
    {"Library/Caches/pip", "Python pip Cache"},
    {".cache", "User .cache Folder"},
    {"Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", "Docker VM Image (Docker.raw)"},
    {"Library/Containers/com.docker.docker/Data/vms/0/Docker.qcow2", "Docker VM QCOW2 Disk"},
    {".docker/desktop/vms", "Docker Desktop VM Data"},
}};

// The two UBF8T346G9 rows share the start of their names but are sibling folders, so neither holds
// the other.
constexpr std::array<KnownFolderRow, 6> kMedia = {{
    {"Library/Caches/com.spotify.client", "Spotify Desktop Cache"},
    {"Library/Application Support/Spotify/PersistentCache", "Spotify Offline Songs"},
    {"Library/Containers/com.microsoft.teams2", "Microsoft Teams Cache"},
    {"Library/Application Support/Slack/Cache", "Slack Cache"},
    {"Library/Group Containers/UBF8T346G9.Office", "Microsoft Office Shared Data"},
    {"Library/Group Containers/UBF8T346G9.com.microsoft.teams", "Microsoft Teams Shared Data"},
}};

} // namespace

std::span<const KnownFolderRow> browserRows() { return kBrowser; }
std::span<const KnownFolderRow> containerRows() { return kContainers; }
std::span<const KnownFolderRow> developerRows() { return kDeveloper; }
std::span<const KnownFolderRow> mediaRows() { return kMedia; }

} // namespace zelvix::DiskHogTables
