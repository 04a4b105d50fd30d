#pragma once

#include "apps/PrunableApp.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace zelvix::AppLanguagePrunerPresenter {

/// What the screen's state area shows.
enum class State { scanning, empty, results };
State state(bool isScanning, bool hasApps);

/// The applications whose name holds `query` as typed (case ignored); all of them when the
/// query is only white space. In `apps` order.
std::vector<PrunableApp> filteredApps(const std::vector<PrunableApp>& apps, const QString& query);
/// Whether something is visible and every visible application is selected.
bool allVisibleSelected(const std::vector<PrunableApp>& visible, const QSet<QString>& selected);
/// The selection after the select-visible button: the visible ones removed when all were
/// selected, otherwise added; hidden applications keep their state.
QSet<QString> toggledVisible(const std::vector<PrunableApp>& visible, const QSet<QString>& selected);

/// The applications of `apps` (visible or not) that are selected, and their bytes.
struct Selection
{
    int count = 0;
    std::int64_t bytes = 0;
};
Selection selection(const std::vector<PrunableApp>& apps, const QSet<QString>& selected);
bool canPrune(const Selection& selection, bool isPruning);

/// "Znaleziono: N aplikacji".
QString foundText(int visibleCount);
/// "Zaznacz widoczne" or "Odznacz widoczne", and the symbol beside it.
QString selectVisibleTitle(bool allSelected);
QString selectVisibleSymbol(bool allSelected);
/// "N zbędnych języków (zachowano: a, b, c)", naming at most three kept folders.
QString languageText(const PrunableApp& app);
/// "Zaznaczono: N programów".
QString selectedText(int count);
/// "Odzyskasz: <size>".
QString recoverableText(std::int64_t bytes);
/// The prune confirmation's message: the bottom bar's two lines.
QString confirmationMessage(const Selection& selection);

} // namespace zelvix::AppLanguagePrunerPresenter
