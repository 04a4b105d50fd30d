#pragma once

#include "tools/CommandPaletteAction.h"
#include "CommandPaletteKeyHint.h"
#include "CommandPaletteManager.h"
#include "CommandPaletteRowItem.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// The state of one showing of the command palette: the catalogue built for it, the search
/// text, the filtered rows and the highlighted row. QML creates one per showing (so the
/// search starts empty and the first row highlighted) and answers its request signals with
/// the window's own actions. The rows follow a change of language while the palette shows.
/// Main thread only.
class CommandPaletteState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /// Index in `rows` of the highlighted row.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    /// The filtered actions.
    Q_PROPERTY(QList<zelvix::CommandPaletteRowItem> rows READ rows NOTIFY rowsChanged)
    /// True while a chosen action waits for its system tools; the palette closes after.
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    /// The footer's key hints.
    Q_PROPERTY(QList<zelvix::CommandPaletteKeyHint> keyHints READ keyHints NOTIFY keyHintsChanged)

public:
    explicit CommandPaletteState(QObject* parent = nullptr);
    /// A palette whose system operations are `services` (tests).
    CommandPaletteState(CommandPaletteManager::Services services, QObject* parent = nullptr);

    /// The search: a blank text (spaces and tabs only) keeps every action; otherwise the
    /// actions whose lower-cased title, subtitle or category raw value contains the
    /// lower-cased, untrimmed text, in catalogue order. Badges are not searched.
    static std::vector<CommandPaletteAction> filteredActions(const std::vector<CommandPaletteAction>& actions,
                                                             const QString& searchText);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    int selectedIndex() const { return m_selectedIndex; }
    QList<CommandPaletteRowItem> rows() const;
    bool isRunning() const { return m_isRunning; }
    QList<CommandPaletteKeyHint> keyHints() const { return CommandPaletteKeyHint::footer(); }
    const std::vector<CommandPaletteAction>& filtered() const { return m_filtered; }

    /// Moves the highlight by `delta` rows, staying within the list.
    Q_INVOKABLE void moveSelection(int delta);
    /// Runs the row at `index` of `rows`, then asks to close once it has done its part.
    /// Ignored while another action runs or when there is no such row.
    Q_INVOKABLE void run(int index);
    /// Runs the highlighted row.
    Q_INVOKABLE void runSelected();

signals:
    void searchTextChanged();
    void selectedIndexChanged();
    void rowsChanged();
    void isRunningChanged();
    void keyHintsChanged();

    /// The window's callbacks.
    void selectTabRequested(zelvix::MenuBarView::Tab tab);
    void runSmartCareRequested();
    void purgeRAMRequested();
    void openSystemReportRequested();
    void closeRequested();

private:
    void setSelectedIndex(int index);
    void setRunning(bool running);
    /// The catalogue in the interface language, the search kept.
    void rebuildActions();

    CommandPaletteManager::Services m_services;
    std::vector<CommandPaletteAction> m_actions;
    std::vector<CommandPaletteAction> m_filtered;
    QString m_searchText;
    int m_selectedIndex = 0;
    bool m_isRunning = false;
};

} // namespace zelvix
