/*
 * Turns the shared section and banner rules into the value types that the QML screens draw, and
 * turns QML's lists and numbers back into the types those rules take. Most calls hold no state:
 * they convert, forward and convert back. The exception is the lookup of a process's application,
 * whose answers stay in `m_recent` between calls and serve the process rows, the application
 * checks and the icon alike. That cache changes inside const methods and has no lock, so calls
 * must stay on one thread.
 */
#include "ActionsPresenter.h"

#include "actions/ActionConfirmation.h"
#include "actions/ActionsSection.h"
#include "DashboardState.h"
#include "shared/EnumCases.h"
#include "actions/HungAppsBanner.h"
#include "IconDataUrl.h"
#include "RunningApplicationList.h"
#include "RunningDesktopApplications.h"
#include "actions/SmartDiskAlertBanner.h"
#include "actions/TopProcessesSection.h"
#include "linux/DesktopEntryIndex.h"
#include "TintColor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMetaEnum>

namespace zelvix {
namespace {

// The switch has no default, so a compiler that warns about unhandled cases can point here when an
// area is added. `none` and a value outside the enum both end at NoButtons.
TopProcess::ActionArea shownArea(TopProcessActionArea area)
{
    switch (area) {
    case TopProcessActionArea::spinner:
        return TopProcess::ActionArea::Spinner;
    case TopProcessActionArea::forceQuit:
        return TopProcess::ActionArea::ForceQuit;
    case TopProcessActionArea::restartAndQuit:
        return TopProcess::ActionArea::RestartAndQuit;
    case TopProcessActionArea::none:
        break;
    }
    return TopProcess::ActionArea::NoButtons;
}

// Built like `shownArea`: a note without a case of its own falls through to NoNote, so the row
// still draws.
TopProcess::Note shownNote(TopProcessNote note)
{
    switch (note) {
    case TopProcessNote::notResponding:
        return TopProcess::Note::NotResponding;
    case TopProcessNote::highCPU:
        return TopProcess::Note::HighCPU;
    case TopProcessNote::none:
        break;
    }
    return TopProcess::Note::NoNote;
}

// A lookup reads the process table and asks the display server for its windows, on the
// window's thread. A process found to be an application stays one while it lives, so that
// answer is kept for the process (its pid and start time) and the rows of later samples ask
// nothing. That a process is none can change when it opens its first window, so that answer
// serves several samples (the rows come every 8 s) and is then asked again.
constexpr auto kLookupLifetime = std::chrono::seconds(30);
// Kept answers beyond this many are dropped together; the dashboard shows a few dozen rows.
constexpr qsizetype kKeptLookups = 256;

} // namespace

// One kept answer of `regularApplication`, stored under the pid. A negative answer is kept as
// well, since asking again costs just as much.
struct ActionsPresenter::Lookup
{
    // The time before the lookup ran. It decides whether an answer may be reused when the start
    // time does not settle the matter.
    MonitorClock::TimePoint madeAt;
    /// The process the answer is about; 0 when not known.
    std::uint64_t startTime = 0;
    // Empty when the pid was not a regular application at `madeAt`.
    std::optional<platform::RunningApplication> application;
};

ActionsPresenter::ActionsPresenter(QObject* parent)
    : ActionsPresenter(RunningDesktopApplications::shared(), parent)
{
}

// Only the address of `applications` is kept, so the list must outlive the presenter. The clock
// stays the system one.
ActionsPresenter::ActionsPresenter(platform::RunningApplicationList& applications, QObject* parent)
    : QObject(parent), m_applications(&applications)
{
}

// `clock` is kept by address too and must live as long as the presenter.
ActionsPresenter::ActionsPresenter(platform::RunningApplicationList& applications, MonitorClock& clock,
                                   QObject* parent)
    : QObject(parent), m_applications(&applications), m_clock(&clock)
{
}

// `availability` is copied, unlike the list, so the caller's object may go away afterwards.
ActionsPresenter::ActionsPresenter(platform::RunningApplicationList& applications,
                                   const HostAvailability& availability, QObject* parent)
    : QObject(parent), m_applications(&applications), m_availability(availability)
{
}

ActionsPresenter::~ActionsPresenter() = default;

// Only the constructor that takes an availability sets `m_availability`; with the others the host
// is asked again on every call.
HostAvailability ActionsPresenter::availability() const
{
    return m_availability ? *m_availability : HostAvailability::host();
}

// Answers from `m_recent` where it can and asks the application list otherwise. The start time
// guards against a reused pid: if pid 500 was kept with start time 9000, a call with 9000 gets the
// kept application at whatever age, while a call with 9500 leads to a new lookup even two seconds
// later. A caller without a start time relies on age alone.
std::optional<platform::RunningApplication>
ActionsPresenter::regularApplication(int pid, std::optional<std::uint64_t> startTime) const
{
    // The application itself is never quit or restarted from its own list.
    if (pid == int(QCoreApplication::applicationPid()))
        return std::nullopt;
    const auto now = m_clock->now();
    const auto found = m_recent.constFind(pid);
    if (found != m_recent.constEnd()) {
        const Lookup& kept = **found;
        // Both flags stay false when the caller has no start time, and a kept start time of 0
        // never counts as another process. Such cases are left to the age test below.
        const bool sameProcess = startTime && kept.startTime == *startTime;
        const bool otherProcess = startTime && kept.startTime != 0 && kept.startTime != *startTime;
        if (sameProcess && kept.application)
            return kept.application;
        // Reached by negative answers and by those whose process cannot be compared. An answer 29
        // s old is still used, one of exactly 30 s is not.
        if (!otherProcess && now - kept.madeAt < kLookupLifetime)
            return kept.application;
    }
    // Entries of ended processes are not removed one by one, so this bounds the table: it may
    // reach 257 entries and is emptied before the next insert. `found` and anything taken from it
    // are invalid from here on.
    if (m_recent.size() > kKeptLookups)
        m_recent.clear();
    auto application = m_applications->application(pid);
    // Applications of another activation policy count as none, and are kept as such.
    if (application && application->activationPolicy != platform::ActivationPolicy::regular)
        application.reset();
    // The start time reported with the application wins over the caller's, as it belongs to the
    // process actually found. Without an application the caller's value is used, or 0 if there is
    // none.
    const std::uint64_t about = application ? application->startTime : startTime.value_or(0);
    m_recent.insert(pid, std::make_shared<Lookup>(Lookup{now, about, application}));
    return application;
}

TopProcessRowItem ActionsPresenter::topProcessRow(const DashboardProcessItem& item,
                                                  const QList<int>& unresponsiveProcessIDs,
                                                  const QList<int>& restartingProcessIDs) const
{
    const ProcessInfoEntry& entry = item.entry();
    const QSet<qint32> unresponsive(unresponsiveProcessIDs.cbegin(), unresponsiveProcessIDs.cend());
    const QSet<qint32> restarting(restartingProcessIDs.cbegin(), restartingProcessIDs.cend());
    // The application lookup only matters when neither the spinner nor Force Quit wins.
    const bool needsLookup = !unresponsive.contains(entry.id) && !restarting.contains(entry.id);
    // The `&&` stops before `regularApplication` for a hung or restarting process, so such a row
    // costs no lookup. Passing the start time lets redraws of a living application's row use the
    // kept answer.
    const TopProcessRowState row =
        TopProcessesSection::row(entry, unresponsive, restarting,
                                 needsLookup && regularApplication(entry.id, entry.startTime).has_value());
    return {row.dotIsRed,       row.cpuIsRed, row.cpuText, row.memoryText, shownArea(row.actionArea),
            shownNote(row.note)};
}

QList<DashboardProcessItem>
ActionsPresenter::displayProcesses(const QList<DashboardProcessItem>& unresponsiveProcesses,
                                   const QList<int>& unresponsiveProcessIDs,
                                   const QList<DashboardProcessItem>& topProcesses) const
{
    const auto entries = [](const QList<DashboardProcessItem>& rows) {
        std::vector<ProcessInfoEntry> out;
        out.reserve(std::size_t(rows.size()));
        for (const DashboardProcessItem& row : rows)
            out.push_back(row.entry());
        return out;
    };
    QList<DashboardProcessItem> shown;
    // The entries are taken by non-const reference so that each can be moved into its row instead
    // of copied.
    for (ProcessInfoEntry& entry : HungAppsBanner::displayProcesses(
             entries(unresponsiveProcesses),
             QSet<qint32>(unresponsiveProcessIDs.cbegin(), unresponsiveProcessIDs.cend()),
             entries(topProcesses)))
        shown.append(DashboardProcessItem(std::move(entry)));
    return shown;
}

QString ActionsPresenter::hungAppDetail(const DashboardProcessItem& entry) const
{
    return HungAppsBanner::detailLine(entry.entry()).value_or(QString());
}

bool ActionsPresenter::isRegularApplication(int pid) const
{
    return regularApplication(pid, std::nullopt).has_value();
}

bool ActionsPresenter::isActiveApplication(int pid) const
{
    const auto application = regularApplication(pid, std::nullopt);
    return application && application->isActive;
}

// Reads the icon name from the application's desktop entry file, whose path is in `bundleURL`.
// Each step that fails gives an empty string.
QString ActionsPresenter::applicationIcon(int pid) const
{
    const auto application = regularApplication(pid, std::nullopt);
    if (!application || !application->bundleURL)
        return {};
    QFile entryFile(*application->bundleURL);
    // Files above 1 MiB (1048576 bytes) are refused before reading, since `readAll` would load the
    // whole file on the calling thread.
    if (!entryFile.open(QIODevice::ReadOnly) || entryFile.size() > 1024 * 1024)
        return {};
    const auto entry = platform::DesktopEntryIndex::parse(entryFile.readAll(),
                                                          application->bundleIdentifier.value_or(QString()),
                                                          *application->bundleURL, QString());
    if (!entry || entry->icon.isEmpty())
        return {};
    // An entry may name its icon either way: "/opt/app/icon.png" is loaded as a file, "app" is
    // looked up in the icon theme.
    const QIcon icon =
        QFileInfo(entry->icon).isAbsolute() ? QIcon(entry->icon) : QIcon::fromTheme(entry->icon);
    // Drawn at twice the 26-point square.
    return iconDataUrl(icon, 52);
}

QList<ActionRowItem> ActionsPresenter::actionRows() const
{
    QList<ActionRowItem> rows;
    for (const ActionsSection::Entry& entry : ActionsSection::shownActions(availability())) {
        // The values are positional and must follow the field order of `ActionRowItem`. The
        // entry's key has to match a `DashboardState::ActionKey` case name exactly, because
        // `keyToValue` returns -1 for an unknown name and the row would then carry -1 as its
        // action. The last value decides whether the row asks first.
        rows.append(ActionRowItem{
            entry.icon,
            entry.tint,
            LocalizedKeys::rawValue(entry.title),
            entry.key,
            QMetaEnum::fromType<DashboardState::ActionKey>().keyToValue(entry.key.toLatin1().constData()),
            entry.operation,
            entry.argument.value_or(QString()),
            ActionConfirmation::subjectOfAction(entry.key),
        });
    }
    return rows;
}

QList<RestartServiceItem> ActionsPresenter::restartServices() const
{
    QList<RestartServiceItem> buttons;
    for (RestartableService service : ActionsSection::restartButtons(availability()))
        buttons.append({service, RestartableServices::rawValue(service)});
    return buttons;
}

QString ActionsPresenter::unavailableLine(const QString&) const
{
    return ActionsSection::unavailableLine(availability());
}

QString ActionsPresenter::restartKey() const
{
    return ActionsSection::restartKey();
}

QString ActionsPresenter::resultSymbol(bool lastActionWasError) const
{
    return ActionsSection::resultSymbol(lastActionWasError);
}

QColor ActionsPresenter::resultColor(bool lastActionWasError) const
{
    return Tints::color(ActionsSection::resultTint(lastActionWasError));
}

// The comparison is exact and case-sensitive.
bool ActionsPresenter::containsKey(const QStringList& keys, const QString& key) const
{
    return keys.contains(key);
}

bool ActionsPresenter::containsId(const QList<int>& ids, int id) const
{
    return ids.contains(id);
}

SmartDiskStyleItem ActionsPresenter::smartDiskStyle(SmartDiskAlertKind kind) const
{
    // QML can pass a number outside the enum, so it is checked before `style` sees it.
    if (!isCase(SmartDiskAlertKinds::allCases, kind))
        return {};
    const SmartDiskAlertBanner::Style style = SmartDiskAlertBanner::style(kind);
    // Every banner action other than `emptyTrash` becomes OpenCleanup, so a new action needs its
    // own branch here.
    return {
        style.accent,
        style.symbol,
        style.actionTitle,
        style.action == SmartDiskAlertBanner::Action::emptyTrash ? SmartDiskBanner::Action::EmptyTrash
                                                                 : SmartDiskBanner::Action::OpenCleanup,
        ActionConfirmation::subjectOfBannerAction(style.action),
    };
}

ConfirmationTextsItem ActionsPresenter::confirmationTexts(ActionConfirmation::Subject subject,
                                                          double trashBytes, const QString&) const
{
    if (!isCase(ActionConfirmationSubjects::allCases, subject))
        return {};
    // A size of 0 is a measured, empty Trash and is passed on; -1 becomes no size at all. The cast
    // drops a fraction, so 1536.7 becomes 1536.
    const ActionConfirmation::Texts texts = ActionConfirmation::texts(
        subject, trashBytes >= 0 ? std::optional<std::int64_t>(std::int64_t(trashBytes)) : std::nullopt);
    return {texts.title, texts.message, texts.confirmTitle, texts.cancelTitle};
}

// A number that is no subject simply compares unequal and gives false, so no case check is needed.
bool ActionsPresenter::confirmationMeasuresTrash(ActionConfirmation::Subject subject) const
{
    return subject == ActionConfirmation::Subject::trash;
}

} // namespace zelvix
