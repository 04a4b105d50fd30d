/*
 * Shows the language pruner and the extensions manager, each over a sample machine made of sparse
 * files in a temporary folder. Both screens really carry out their action, a prune or a move to
 * the Trash, so every call that builds a screen's properties also builds a new machine, and no
 * screen sees a tree another has changed. The machine becomes a child of the screen model, which
 * the QML engine owns, so the two go together. Steps run from list to question to confirmation,
 * and each relies on the state left by the one before.
 */
#include "LanguagesAndExtensionsScreenshots.h"

#include "apps/AppLanguagePruner.h"
#include "AppLanguagePrunerScreenModel.h"
#include "apps/ExtensionsManager.h"
#include "ExtensionsManagerScreenModel.h"
#include "FileRevealer.h"
#include "ScreenshotSampleFiles.h"
#include "ScreenshotSteps.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

namespace zelvix {
namespace {

using ScreenshotSampleFiles::sparseFile;

/// A sample machine of its own for one screen in one language, with its own Trash; owned by
/// the screen's state, so it goes with the screen.
class SampleMachine : public QObject
{
public:
    // Runs before the body, so the Trash gets its path while the home folder does not exist yet;
    // the body then creates both roots.
    SampleMachine() : trash(path(QStringLiteral("home/.local/share/Trash")))
    {
        QDir().mkpath(path(QStringLiteral("system")));
        QDir().mkpath(path(QStringLiteral("home")));
    }

    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    platform::HostPaths paths() const
    {
        return platform::HostPaths(path(QStringLiteral("system")), path(QStringLiteral("home")));
    }

    // Has to be declared before trash: members are initialised in declaration order, and the
    // Trash's path is built from this folder. Destruction runs the other way, so the folder is
    // removed last.
    QTemporaryDir dir;
    platform::FreedesktopTrash trash;
};

class PrunerMachine : public SampleMachine
{
public:
    // The base class is complete at this point, so environment() can use its paths and Trash. The
    // pruner is made before the body writes the bundles, so they are not on disk while it is
    // constructed.
    PrunerMachine() : pruner(environment())
    {
        const struct
        {
            const char* name;
            int languages;
            qint64 bytesEach;
        } apps[] = {
            {"Photo Studio", 24, 3'400'000},
            {"Office Writer", 31, 1'900'000},
            {"Spreadsheet Pro with a Rather Long Application Name", 18, 1'200'000},
            {"Mail Client", 12, 640'000},
            {"Podcast Player", 6, 410'000},
        };
        // Holds 32 codes. An application takes the first ones up to its count, so no count in the
        // table above may exceed 32; the largest is 31. Podcast Player, with 6, gets ar to el, or
        // 2,460,000 bytes.
        static const char* const codes[] = {"ar", "ca", "cs", "da", "de",    "el",    "es",    "fi",
                                            "fr", "he", "hi", "hr", "hu",    "id",    "it",    "ja",
                                            "ko", "ms", "nb", "nl", "pt-BR", "pt-PT", "ro",    "ru",
                                            "sk", "sv", "th", "tr", "uk",    "vi",    "zh_CN", "zh_TW"};
        for (const auto& app : apps) {
            const QString resources = path(QStringLiteral("system/Applications/")) + QLatin1String(app.name) +
                                      QStringLiteral(".app/Contents/Resources/");
            // None of these three is among the codes, so the loop below never overwrites one of
            // their files.
            for (const char* kept : {"Base", "en", "pl"})
                sparseFile(resources + QLatin1String(kept) + QStringLiteral(".lproj/Localizable.strings"),
                           80'000);
            for (int i = 0; i < app.languages; ++i)
                sparseFile(resources + QLatin1String(codes[i]) + QStringLiteral(".lproj/Localizable.strings"),
                           app.bytesEach);
        }
    }

    AppLanguagePrunerEnvironment environment()
    {
        AppLanguagePrunerEnvironment env;
        env.paths = paths();
        env.preferredLanguages = [] { return QStringList{QStringLiteral("en-US")}; };
        // Every path counts as writable, so the result does not depend on the rights of the user
        // who runs this.
        env.mayWrite = [](const QString&) { return true; };
        // A bare pointer to the base class's member, which outlives the pruner because derived
        // members are destroyed first.
        env.trash = &trash;
        return env;
    }

    AppLanguagePruner pruner;
};

class ExtensionsMachine : public SampleMachine
{
public:
    // Built in the same order as PrunerMachine: roots and Trash first, then the manager, then the
    // files.
    ExtensionsMachine() : manager(environment())
    {
        const struct
        {
            const char* relative;
            qint64 bytes;
        } files[] = {
            {"system/Library/Audio/Plug-Ins/VST3/Orchestral Strings.vst3/Contents/x86_64-linux/strings.so",
             184'000'000},
            {"system/Library/Audio/Plug-Ins/Components/Vintage Compressor.component/Contents/MacOS/comp",
             42'600'000},
            {"system/Library/Audio/Plug-Ins/CLAP/Granular Synth.clap", 12'300'000},
            {"home/Library/Audio/Plug-Ins/VST/Tape Echo.vst/Contents/MacOS/echo", 6'800'000},
            {"home/Library/Audio/Plug-Ins/VST3/Mastering Limiter with a Very Long Product "
             "Name.vst3/Contents/lib",
             9'100'000},
            {"system/Library/QuickLook/Markdown Preview.qlgenerator/Contents/MacOS/md", 2'400'000},
            {"home/Library/QuickLook/Archive Peek.qlgenerator/Contents/MacOS/peek", 860'000},
            {"system/Library/PreferencePanes/Tablet Driver.prefPane/Contents/MacOS/tablet", 5'200'000},
            {"home/Library/Services/Resize Images.workflow/Contents/document.wflow", 48'000},
            {"home/Library/Mail/Bundles/Signature Helper.mailbundle/Contents/MacOS/sig", 1'100'000},
        };
        for (const auto& file : files)
            sparseFile(path(QLatin1String(file.relative)), file.bytes);
    }

    ExtensionsManagerEnvironment environment()
    {
        ExtensionsManagerEnvironment env;
        env.paths = paths();
        env.trash = &trash;
        return env;
    }

    ExtensionsManager manager;
};

// Gives null when "screen" is absent or holds another model type, which the steps test for.
template <typename Model> Model* screenOf(QQuickItem* root)
{
    return qobject_cast<Model*>(root->property("screen").value<QObject*>());
}

ScreenshotSteps::Screen prunerScreen()
{
    const auto properties = [] {
        auto* machine = new PrunerMachine;
        auto* screen = new AppLanguagePrunerScreenModel(machine->pruner);
        // The parent can be set only now, since the screen needs the machine's pruner first. A
        // QObject deletes its children after the derived destructor has run, so the pruner is
        // still there while the screen's own destructor works.
        machine->setParent(screen);
        QQmlEngine::setObjectOwnership(screen, QQmlEngine::JavaScriptOwnership);
        return QVariantMap{{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen)}};
    };
    ScreenshotSteps::Screen screen{
        QStringLiteral("qrc:/zelvix/qml/AppManagement/AppLanguagePrunerView.qml"), properties, {}};
    screen.steps.push_back({1500, {}, QStringLiteral("languages-list")});
    screen.steps.push_back(
        {900,
         [](QQuickItem* root) {
             if (auto* model = screenOf<AppLanguagePrunerScreenModel>(root)) {
                 // Keep one application, so the list and the result line stay.
                 const std::vector<PrunableAppItem> rows = model->rows();
                 if (!rows.empty())
                     model->setSelected(rows.back().id, false);
                 model->requestPrune();
             }
         },
         QStringLiteral("languages-confirm")});
    // Answers the question raised by the step before, which therefore has to come first.
    screen.steps.push_back({2500,
                            [](QQuickItem* root) {
                                if (auto* model = screenOf<AppLanguagePrunerScreenModel>(root))
                                    model->confirmPrune();
                            },
                            QStringLiteral("languages-pruned")});
    return screen;
}

ScreenshotSteps::Screen extensionsScreen()
{
    const auto properties = [] {
        auto* machine = new ExtensionsMachine;
        auto* screen = new ExtensionsManagerScreenModel(machine->manager, platform::FileRevealer::system());
        machine->setParent(screen);
        QQmlEngine::setObjectOwnership(screen, QQmlEngine::JavaScriptOwnership);
        return QVariantMap{{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen)}};
    };
    ScreenshotSteps::Screen screen{
        QStringLiteral("qrc:/zelvix/qml/AppManagement/ExtensionsManagerView.qml"), properties, {}};
    screen.steps.push_back({1500, {}, QStringLiteral("extensions-list")});
    screen.steps.push_back({900,
                            [](QQuickItem* root) {
                                if (auto* model = screenOf<ExtensionsManagerScreenModel>(root))
                                    model->setSelectedCategory(ExtensionCategory::quickLook);
                            },
                            QStringLiteral("extensions-quicklook")});
    // Takes the last row the model lists once the Quick Look category has been chosen. With no
    // rows, no question is asked.
    screen.steps.push_back({900,
                            [](QQuickItem* root) {
                                if (auto* model = screenOf<ExtensionsManagerScreenModel>(root)) {
                                    const std::vector<ExtensionRowItem> rows = model->rows();
                                    if (!rows.empty())
                                        model->askToTrash(rows.back().id);
                                }
                            },
                            QStringLiteral("extensions-confirm")});
    // Confirms the move asked for in the previous step, into the sample machine's own Trash.
    screen.steps.push_back({2500,
                            [](QQuickItem* root) {
                                if (auto* model = screenOf<ExtensionsManagerScreenModel>(root))
                                    model->confirmTrash();
                            },
                            QStringLiteral("extensions-trashed")});
    return screen;
}

} // namespace

void LanguagesAndExtensionsScreenshots::add(ScreenshotRun& run)
{
    ScreenshotSteps::add(run, {prunerScreen(), extensionsScreen()});
}

} // namespace zelvix
