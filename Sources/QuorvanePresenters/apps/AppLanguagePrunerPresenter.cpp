/*
 * Holds the display rules of the language pruning list as free functions without stored state.
 * Filtering yields the visible applications, the toggle acts on those alone, and the selection
 * total is taken over whichever list the caller passes. The confirmation text reuses the two
 * selection texts, so both places show the same wording.
 */
#include "apps/AppLanguagePrunerPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

namespace zelvix::AppLanguagePrunerPresenter {

// Scanning wins over results, so applications found earlier don't show as results during a new
// scan.
State state(bool isScanning, bool hasApps)
{
    if (isScanning)
        return State::scanning;
    return hasApps ? State::results : State::empty;
}

std::vector<PrunableApp> filteredApps(const std::vector<PrunableApp>& apps, const QString& query)
{
    // Trimming only decides whether the query is blank; the match uses the query untrimmed, so a
    // leading space must occur in the name too.
    if (query.trimmed().isEmpty())
        return apps;
    std::vector<PrunableApp> visible;
    for (const PrunableApp& app : apps) {
        if (app.name.contains(query, Qt::CaseInsensitive))
            visible.push_back(app);
    }
    return visible;
}

bool allVisibleSelected(const std::vector<PrunableApp>& visible, const QSet<QString>& selected)
{
    // all_of is true for an empty range, so without the empty check an empty list would count as
    // fully selected and offer to deselect.
    return !visible.empty() && std::all_of(visible.begin(), visible.end(),
                                           [&](const PrunableApp& app) { return selected.contains(app.id); });
}

QSet<QString> toggledVisible(const std::vector<PrunableApp>& visible, const QSet<QString>& selected)
{
    // Decided once, before the set changes. With A and B visible and {A, C} selected, the first
    // toggle gives {A, B, C} and the second leaves {C}.
    const bool deselect = allVisibleSelected(visible, selected);
    QSet<QString> next = selected;
    for (const PrunableApp& app : visible) {
        if (deselect)
            next.remove(app.id);
        else
            next.insert(app.id);
    }
    return next;
}

Selection selection(const std::vector<PrunableApp>& apps, const QSet<QString>& selected)
{
    Selection chosen;
    // Walks the applications rather than the ids, so a selected id that is no longer in the list
    // adds neither to the count nor to the bytes.
    for (const PrunableApp& app : apps) {
        if (!selected.contains(app.id))
            continue;
        ++chosen.count;
        chosen.bytes += app.totalBytes;
    }
    return chosen;
}

bool canPrune(const Selection& selection, bool isPruning)
{
    return selection.count > 0 && !isPruning;
}

QString foundText(int visibleCount)
{
    return t("languagePrunerFound"_key, visibleCount);
}

QString selectVisibleTitle(bool allSelected)
{
    return t(allSelected ? "languagePrunerDeselectVisible"_key : "languagePrunerSelectVisible"_key);
}

QString selectVisibleSymbol(bool allSelected)
{
    return allSelected ? QStringLiteral("square") : QStringLiteral("checkmark.square");
}

QString languageText(const PrunableApp& app)
{
    // mid copes with fewer than three kept folders and then joins what there is.
    return t("languagePrunerLanguages"_key, app.prunableLanguages.size(),
             app.keptLanguages.mid(0, 3).join(QStringLiteral(", ")));
}

QString selectedText(int count)
{
    return t("languagePrunerSelected"_key, count);
}

QString recoverableText(std::int64_t bytes)
{
    return t("languagePrunerRecoverable"_key, ByteSizes::text(bytes));
}

QString confirmationMessage(const Selection& selection)
{
    return selectedText(selection.count) + QLatin1Char('\n') + recoverableText(selection.bytes);
}

} // namespace zelvix::AppLanguagePrunerPresenter
