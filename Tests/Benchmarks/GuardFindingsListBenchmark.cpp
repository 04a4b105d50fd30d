// The Guard findings list with a few hundred findings, offscreen as the tab shows it: a new
// scan session published while the list is open (every card rebuilt), the same session
// published again with one finding changed (as after one "Izoluj"), flat and grouped by
// category, and a severity chip chosen and cleared (the list filtered and unfiltered). Run
// before and after a change of how the findings reach the screen and compare the times.
#include "GuardControllerStandIn.h"
#include "guard/GuardSeverityFilter.h"
#include "DialogPathPicker.h"
#include "QmlRegistration.h"
#include "ScanSession.h"
#include "preferences/Settings.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zelvix;

GuardFinding finding(int index)
{
    static const ThreatSeverity severities[] = {ThreatSeverity::critical, ThreatSeverity::high,
                                                ThreatSeverity::medium, ThreatSeverity::low};
    static const FindingCategory categories[] = {FindingCategory::userLaunchAgent,
                                                 FindingCategory::malwareSignature,
                                                 FindingCategory::browserExtension};
    GuardFinding made;
    made.id = QUuid::createUuid();
    made.title = GuardSentence::plain(QStringLiteral("Finding %1").arg(index));
    made.targetURL = QUrl::fromLocalFile(QStringLiteral("/home/user/.config/autostart/item-%1.desktop").arg(index));
    made.category = categories[index % 3];
    made.severity = severities[index % 4];
    made.detectedAt = QDateTime(QDate(2025, 1, 5), QTime(15, 4, 59), Qt::UTC);
    made.evidence.sha256 = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    made.evidence.detectionEngine = QStringLiteral("PersistenceScanner");
    made.isQuarantinable = index % 5 != 0;
    return made;
}

ScanSession session(int count)
{
    ScanSession made;
    made.id = QUuid::createUuid();
    made.startedAt = QDateTime(QDate(2025, 1, 5), QTime(15, 4, 52), Qt::UTC);
    made.completedAt = made.startedAt.addSecs(7);
    made.itemsScannedCount = 4000;
    made.durationSeconds = 7.08;
    for (int i = 0; i < count; ++i)
        made.findings << finding(i);
    return made;
}

QQuickItem* findItem(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (QQuickItem* child : under->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

/// The Guard tab at the window's size on the findings sub-tab over a stand-in controller.
struct FindingsScreen
{
    QTemporaryDir home;
    GuardControllerStandIn controller;
    DialogPathPicker picker{home.path()};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QObject> root;

    FindingsScreen()
    {
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_HARNESS_QML)));
        // The harness takes both as typed required properties.
        root.reset(component.createWithInitialProperties(
            {{QStringLiteral("fakeController"), QVariant::fromValue<QObject*>(&controller)},
             {QStringLiteral("fakePicker"), QVariant::fromValue<QObject*>(&picker)}}));
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        window = std::make_unique<QQuickWindow>();
        window->resize(510, 620);
        qobject_cast<QQuickItem*>(root.get())->setParentItem(window->contentItem());
        window->show();
        controller.setSelectedSubTab(GuardSubTab::FINDINGS);
        controller.publish();
        settle();
    }
    QQuickItem* item(const char* name) const { return findItem(window->contentItem(), QString::fromLatin1(name)); }
};

void GuardFindingsListPublishSession(benchmark::State& state)
{
    FindingsScreen screen;
    const ScanSession first = session(int(state.range(0)));
    const ScanSession second = session(int(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        screen.controller.setSession((flip = !flip) ? first : second);
        settle();
    }
    if (!screen.item("findingsTitle"))
        state.SkipWithError("the findings list did not show");
}
BENCHMARK(GuardFindingsListPublishSession)->Arg(300)->Unit(benchmark::kMillisecond);

/// Flips one finding's detail and publishes the session again: one card changes.
void republishWithOneChanged(FindingsScreen& screen, ScanSession& shown)
{
    shown.findings[1].evidence.detectionEngine =
        shown.findings[1].evidence.detectionEngine == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    screen.controller.setSession(shown);
    settle();
}

void GuardFindingsListRepublishOneChanged(benchmark::State& state)
{
    FindingsScreen screen;
    ScanSession shown = session(int(state.range(0)));
    screen.controller.setSession(shown);
    settle();
    for (auto _ : state)
        republishWithOneChanged(screen, shown);
}
BENCHMARK(GuardFindingsListRepublishOneChanged)->Arg(300)->Unit(benchmark::kMillisecond);

void GuardFindingsListGroupedRepublishOneChanged(benchmark::State& state)
{
    // As above with the list grouped by category: only the changed card's group should change.
    FindingsScreen screen;
    ScanSession shown = session(int(state.range(0)));
    screen.controller.setSession(shown);
    settle();
    QQuickItem* findings = screen.item("guardFindings");
    if (!findings) {
        state.SkipWithError("no findings screen");
        return;
    }
    findings->setProperty("groupByCategory", true);
    settle();
    for (auto _ : state)
        republishWithOneChanged(screen, shown);
    if (!screen.item("groupTitle"))
        state.SkipWithError("the groups did not show");
}
BENCHMARK(GuardFindingsListGroupedRepublishOneChanged)->Arg(300)->Unit(benchmark::kMillisecond);

void GuardFindingsListFilterBySeverity(benchmark::State& state)
{
    FindingsScreen screen;
    screen.controller.setSession(session(int(state.range(0))));
    settle();
    QQuickItem* findings = screen.item("guardFindings");
    if (!findings) {
        state.SkipWithError("no findings screen");
        return;
    }
    bool filtered = false;
    for (auto _ : state) {
        // What the severity chip sets, and clears again.
        findings->setProperty("selectedSeverityFilter", int((filtered = !filtered) ? GuardSeverityFilter::HIGH
                                                                                    : GuardSeverityFilter::ALL));
        settle();
    }
    if (screen.item("findingsTitle") == nullptr)
        state.SkipWithError("the findings list did not show");
}
BENCHMARK(GuardFindingsListFilterBySeverity)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::english);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
