/*
 * Shows the uninstaller over a temporary folder that imitates a machine: application bundles,
 * their Library data and data whose application is gone. The tree is written once and shared by
 * both screens through the lambda that builds their properties, so the folder stays on disk while
 * a copy of that lambda exists. Each call of the lambda makes a new screen model whose environment
 * points at the tree and answers the other questions about the host with fixed values. The steps
 * then drive that model through the root item's "screen" property.
 */
#include "AppUninstallerScreenshots.h"

#include "apps/AppUninstaller.h"
#include "AppUninstallerScreenModel.h"
#include "apps/AppUninstallerService.h"
#include "FileRevealer.h"
#include "ScreenshotSampleFiles.h"
#include "ScreenshotSteps.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>

namespace zelvix {
namespace {

using ScreenshotSampleFiles::sparseFile;

/// A machine with a few applications, their data, and the data of removed ones.
struct SampleTree
{
    // Removes the folder and everything in it when the tree is destroyed.
    QTemporaryDir dir;

    SampleTree()
    {
        const struct
        {
            const char* name;
            const char* identifier;
            qint64 bytes;
        } apps[] = {
            {"Visual Studio Code", "com.microsoft.VSCode", 612'400'000},
            {"Photo Editor", "com.example.photoeditor", 248'900'000},
            {"Slack", "com.tinyspeck.slackmacgap", 391'200'000},
            {"Notes Deluxe with a Rather Long Application Name", "com.example.notesdeluxe", 18'300'000},
            {"Zoom", "us.zoom.xos", 154'700'000},
        };
        // Each application becomes system/Applications/<name>.app with an executable of the listed
        // size and an Info.plist that carries its identifier.
        for (const auto& app : apps) {
            const QString bundle =
                path("system/Applications/") + QLatin1String(app.name) + QStringLiteral(".app");
            sparseFile(bundle + QStringLiteral("/Contents/MacOS/") + QLatin1String(app.name), app.bytes);
            // Opening a file for writing does not create folders, so this relies on sparseFile()
            // having made Contents on the way to Contents/MacOS.
            QFile info(bundle + QStringLiteral("/Contents/Info.plist"));
            if (info.open(QIODevice::WriteOnly))
                info.write(
                    QByteArray(
                        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                        "<string>") +
                    app.identifier + "</string></dict></plist>");
        }
        // Paths are relative to the sample home and name their application either by its title or
        // by its identifier. Photo Editor has both kinds: its five entries add up to 127,947,000
        // bytes, next to an executable of 248,900,000.
        const struct
        {
            const char* relative;
            qint64 bytes;
        } data[] = {
            {"Library/Application Support/Photo Editor/Library.db", 86'000'000},
            {"Library/Caches/com.example.photoeditor/Cache.db", 41'200'000},
            {"Library/Preferences/com.example.photoeditor.plist", 4'200},
            {"Library/Saved Application State/com.example.photoeditor.savedState/windows.plist", 12'800},
            {"Library/Logs/Photo Editor/today.log", 730'000},
            {"Library/Caches/com.microsoft.VSCode/data", 120'000'000},
            {".cache/org.gnome.TextEditor/state", 2'400'000},
            // Data of removed applications.
            {"Library/Application Support/Retired Synth/samples.bin", 734'000'000},
            {"Library/Caches/com.retiredsynth.app/cache", 52'000'000},
            {"Library/Caches/com.oldbrowser.browser/Cache.db", 318'000'000},
            {"Library/Preferences/com.oldbrowser.browser.plist", 9'300},
            {"Library/Logs/Trialware/session.log", 1'800'000},
        };
        for (const auto& item : data)
            sparseFile(path("home/") + QLatin1String(item.relative), item.bytes);
    }

    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }

    AppUninstallerEnvironment environment() const
    {
        AppUninstallerEnvironment env;
        // Both roots lie inside the temporary folder, which keeps lookups made through these paths
        // within the sample tree.
        env.paths = platform::HostPaths(path(QStringLiteral("system")), path(QStringLiteral("home")));
        env.hasFullDiskAccess = [] { return true; };
        // No application ever appears to be running, so there is no instance to quit.
        env.runningInstances = [](const QString&) { return std::vector<platform::ProcessStatRecord>(); };
        // One application of this system's packages, which the uninstaller lists and never removes.
        env.linuxApplications = [] {
            platform::LinuxApplication editor;
            editor.source = platform::LinuxApplication::Source::systemEntry;
            editor.id = QStringLiteral("org.gnome.TextEditor");
            editor.name = QStringLiteral("Text Editor");
            editor.version = QStringLiteral("43.2-1");
            editor.icon = QStringLiteral("accessories-text-editor");
            // The third step of the installed screen selects the application by this same path, so
            // the two strings have to stay equal.
            editor.desktopFile = QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop");
            editor.program = QStringLiteral("gnome-text-editor");
            editor.packageName = QStringLiteral("gnome-text-editor");
            editor.packagedSizeBytes = 6'553'600;
            return std::vector<platform::LinuxApplication>{editor};
        };
        return env;
    }
};

// Gives null when the root has no "screen" property or it holds another type; the steps check for
// that before using it.
AppUninstallerScreenModel* screenOf(QQuickItem* root)
{
    return qobject_cast<AppUninstallerScreenModel*>(root->property("screen").value<QObject*>());
}

} // namespace

void AppUninstallerScreenshots::add(ScreenshotRun& run)
{
    auto tree = std::make_shared<SampleTree>();
    const QString url = QStringLiteral("qrc:/zelvix/qml/AppManagement/AppUninstallerView.qml");
    // Every call returns a new model with no parent. JavaScript ownership lets the QML engine
    // delete it, so nothing here may keep the pointer. Capturing the tree by value is what keeps
    // its files in place for the model.
    const auto properties = [tree] {
        auto* screen = new AppUninstallerScreenModel(
            AppUninstallerService::over(std::make_shared<const AppUninstaller>(tree->environment())),
            platform::FileRevealer::system(), tree->path(QStringLiteral("home")));
        QQmlEngine::setObjectOwnership(screen, QQmlEngine::JavaScriptOwnership);
        return QVariantMap{{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen)}};
    };

    ScreenshotSteps::Screen installed{url, properties, {}};
    // An empty action: the list is pictured as the screen first shows it.
    installed.steps.push_back({1500, {}, QStringLiteral("uninstaller-list")});
    installed.steps.push_back({1200,
                               [](QQuickItem* root) {
                                   if (AppUninstallerScreenModel* screen = screenOf(root)) {
                                       const auto& apps = screen->apps();
                                       // The id is looked up by name because it is the uninstaller
                                       // that assigns it. If the name is not in the list, nothing
                                       // is selected and the step goes on.
                                       const auto editor =
                                           std::find_if(apps.cbegin(), apps.cend(), [](const auto& app) {
                                               return app.name == QLatin1String("Photo Editor");
                                           });
                                       if (editor != apps.cend())
                                           screen->selectApp(editor->id);
                                   }
                               },
                               QStringLiteral("uninstaller-detail")});
    installed.steps.push_back({1200,
                               [](QQuickItem* root) {
                                   if (AppUninstallerScreenModel* screen = screenOf(root)) {
                                       // Leaves the detail opened by the step before, then opens
                                       // the packaged application.
                                       screen->back();
                                       screen->selectApp(
                                           QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"));
                                   }
                               },
                               QStringLiteral("uninstaller-system-detail")});

    ScreenshotSteps::Screen orphaned{url, properties, {}};
    // Only switches the tab and has no picture name; the group is ticked in a later step of its
    // own.
    orphaned.steps.push_back({1200,
                              [](QQuickItem* root) {
                                  if (AppUninstallerScreenModel* screen = screenOf(root))
                                      screen->selectTab(Uninstaller::Tab::Orphaned);
                              },
                              {}});
    orphaned.steps.push_back({1500,
                              [](QQuickItem* root) {
                                  // The groups are checked first because front() on an empty list
                                  // is undefined.
                                  if (AppUninstallerScreenModel* screen = screenOf(root);
                                      screen && !screen->orphanedGroups().empty())
                                      screen->toggleOrphanedGroup(screen->orphanedGroups().front().id);
                              },
                              QStringLiteral("uninstaller-orphaned")});

    ScreenshotSteps::add(run, {installed, orphaned});
}

} // namespace zelvix
