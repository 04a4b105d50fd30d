#pragma once

#include "DashboardProcessItem.h"
#include "ProcessDetailRowItem.h"
#include "monitoring/ProcessInfoEntry.h"
#include "details/ProcessListRules.h"
#include "RecordListModel.h"
#include "shared/RecycledRowIds.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace zelvix {

class ActionsPresenter;

namespace platform {
class ProcessTable;
class RunningApplicationList;
} // namespace platform

/// The process table of the processor and memory pages: the rows of the dashboard's top
/// processes that pass the selected category and the search, each with its figures, badges
/// and buttons, and the table's own four states (search text, category, the refresh arrow's
/// turn, the inspected process). Every row's `entry` is the dashboard's row as it came,
/// which the page hands back to the dashboard's actions unchanged. A new sample, search or
/// category updates the rows in place: a process that stays keeps its row (and delegate),
/// moved to its new place, and one that comes in takes the row of one that went, so a sample
/// on a machine whose busiest processes come and go (a build) builds no new rows. Main thread.
class ProcessDetailListModel : public RecordList<ProcessDetailRowItem>
{
    Q_OBJECT
    QML_ELEMENT
    /// The dashboard's top processes as QML has them; sorted here for the page (processor
    /// share or memory, largest first, ties in the dashboard's order).
    Q_PROPERTY(QList<zelvix::DashboardProcessItem> processes READ processes WRITE setProcesses NOTIFY processesChanged)
    Q_PROPERTY(QList<int> unresponsiveProcessIDs READ unresponsiveProcessIDs WRITE setUnresponsiveProcessIDs
                   NOTIFY processesChanged)
    /// The processor page's table (share figures and the processor-time detail line).
    Q_PROPERTY(bool isCPUView READ isCPUView WRITE setIsCPUView NOTIFY processesChanged)
    Q_PROPERTY(QString filterQuery READ filterQuery WRITE setFilterQuery NOTIFY filterQueryChanged)
    /// The category the rows are narrowed to; a number outside the five is ignored.
    Q_PROPERTY(zelvix::ProcessCategoryFilters::Filter selectedFilter READ selectedFilter WRITE setSelectedFilter
                   NOTIFY selectedFilterChanged)
    Q_PROPERTY(bool isSpinning READ isSpinning NOTIFY isSpinningChanged)
    /// The row the inspector shows; the inspector is open while `isInspecting`.
    Q_PROPERTY(zelvix::DashboardProcessItem inspectedProcess READ inspectedProcess NOTIFY inspectedProcessChanged)
    Q_PROPERTY(bool isInspecting READ isInspecting NOTIFY inspectedProcessChanged)
    Q_PROPERTY(int issuesCount READ issuesCount NOTIFY countsChanged)
    Q_PROPERTY(int backgroundCount READ backgroundCount NOTIFY countsChanged)
    Q_PROPERTY(int diskIOCount READ diskIOCount NOTIFY countsChanged)
    Q_PROPERTY(int pausedCount READ pausedCount NOTIFY countsChanged)
    Q_PROPERTY(int hungCount READ hungCount NOTIFY countsChanged)
    Q_PROPERTY(double barMax READ barMax NOTIFY rowsChanged)
    /// True while the table shows the first processes it was given: their bars grow in as the
    /// table comes on screen. A row a later sample brings shows its bar at once, so a sample
    /// draws one frame, not an entrance per new process.
    Q_PROPERTY(bool barsGrowIn READ barsGrowIn NOTIFY barsGrowInChanged)
    /// No row to show ("Scanning…" instead).
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY rowsChanged)
    /// False while the table lies outside the scroll area of its page (below the figures,
    /// as the flyout opens). A sample that comes meanwhile is kept, and the rows, counts and
    /// banners are made from it as the table scrolls into view, in the same frame: a sample
    /// nobody can see builds, lays out and draws no rows. True by default.
    Q_PROPERTY(bool inView READ inView WRITE setInView NOTIFY inViewChanged)

public:
    /// Asks the desktop's running applications which process is the active application.
    explicit ProcessDetailListModel(QObject* parent = nullptr);
    /// Asks `applications` instead (tests).
    explicit ProcessDetailListModel(platform::RunningApplicationList& applications, QObject* parent = nullptr);
    /// Reads the rows' ancestors (whether a terminal started them) from `table`.
    ProcessDetailListModel(platform::RunningApplicationList& applications, platform::ProcessTable& table,
                           QObject* parent = nullptr);
    ~ProcessDetailListModel() override;

    QList<DashboardProcessItem> processes() const { return m_processes; }
    void setProcesses(const QList<DashboardProcessItem>& processes);
    QList<int> unresponsiveProcessIDs() const;
    void setUnresponsiveProcessIDs(const QList<int>& ids);
    bool isCPUView() const { return m_isCPUView; }
    void setIsCPUView(bool isCPUView);
    QString filterQuery() const { return m_filterQuery; }
    void setFilterQuery(const QString& query);
    ProcessCategoryFilter selectedFilter() const { return m_filter; }
    void setSelectedFilter(ProcessCategoryFilter filter);
    bool isSpinning() const { return m_isSpinning; }
    /// An empty row while the inspector is closed.
    DashboardProcessItem inspectedProcess() const { return m_inspected.value_or(DashboardProcessItem()); }
    bool isInspecting() const { return m_inspected.has_value(); }
    int issuesCount() const { return m_issuesCount; }
    int backgroundCount() const { return m_backgroundCount; }
    int diskIOCount() const { return m_diskIOCount; }
    int pausedCount() const { return m_pausedCount; }
    int hungCount() const { return m_hungCount; }
    double barMax() const { return m_barMax; }
    bool barsGrowIn() const { return m_samplesTaken < 2; }
    bool isEmpty() const { return count() == 0; }
    /// Figures use this locale (the user's by default).
    void setLocale(const QLocale& locale);
    bool inView() const { return m_inView; }
    void setInView(bool inView);

    /// Turns the refresh arrow once (alternately forwards and back).
    Q_INVOKABLE void toggleSpin();
    /// Opens the inspector on the row's snapshot, marked unresponsive when the hung set holds
    /// it, so that the inspector names the same quit as the row, with the descriptors its
    /// process holds now (the rows carry none; for a pid that has ended or names another
    /// process by now the row's `descriptors()` stay absent and its counts the row's).
    Q_INVOKABLE void inspect(const zelvix::DashboardProcessItem& entry);
    Q_INVOKABLE void closeInspector();
    /// The quit button's look for the row's hover state.
    Q_INVOKABLE zelvix::ProcessQuitLooks::Look quitLook(bool isUnresponsive, bool isHovered) const;
    /// "Force Quit" for an unresponsive row, else "Quit". `language` is not read; passing
    /// `Texts.language` redraws the text when the interface language changes.
    Q_INVOKABLE QString quitText(bool isUnresponsive, const QString& language = {}) const;
    /// "%d app(s) are unresponsive (beachball)" with the hung count. `language` is not read;
    /// passing `Texts.language` redraws the text when the interface language changes.
    Q_INVOKABLE QString hungSubtitle(const QString& language = {}) const;
    /// The filtered rows' pids in order (tests).
    QList<qint32> rowIds() const;

signals:
    void processesChanged();
    void filterQueryChanged();
    void selectedFilterChanged();
    void isSpinningChanged();
    void inspectedProcessChanged();
    void countsChanged();
    void rowsChanged();
    void barsGrowInChanged();
    void inViewChanged();

private:
    void rebuild();
    /// Rebuilds now in view, else once the table is.
    void rebuildWhenSeen();
    void recount();
    bool isActiveApplication(qint32 pid) const;

    std::unique_ptr<ActionsPresenter> m_applications;
    QLocale m_locale = QLocale::system();
    QList<DashboardProcessItem> m_processes;
    /// The processes in the page's order, each beside its map.
    std::vector<std::pair<ProcessInfoEntry, DashboardProcessItem>> m_sorted;
    QSet<qint32> m_unresponsive;
    bool m_isCPUView = true;
    QString m_filterQuery;
    ProcessCategoryFilter m_filter = ProcessCategoryFilter::All;
    bool m_isSpinning = false;
    std::optional<DashboardProcessItem> m_inspected;
    /// The rows' ids, by process (pid and start time).
    RecycledRowIds m_rowIds;
    /// The icons of the applications among the processes, by process.
    QHash<QString, QString> m_icons;
    platform::ProcessTable& m_table;
    /// Whether a terminal started a process, by process, with the parent it was asked for:
    /// the walk up its ancestors reads the kernel's files, and its answer stays while the
    /// process keeps its parent.
    struct TerminalChild
    {
        qint32 parentPid = 0;
        bool isTerminalChild = false;
    };
    QHash<QString, TerminalChild> m_terminalChildren;
    int m_issuesCount = 0;
    int m_backgroundCount = 0;
    int m_diskIOCount = 0;
    int m_pausedCount = 0;
    int m_hungCount = 0;
    double m_barMax = 1.0;
    /// Lists of processes taken that held any (up to two).
    int m_samplesTaken = 0;
    bool m_inView = true;
    /// A sample came while the table was out of view.
    bool m_rebuildWhenSeen = false;
};

} // namespace zelvix
