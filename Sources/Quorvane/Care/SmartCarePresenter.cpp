#include "SmartCarePresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"


namespace zelvix::SmartCarePresenter {
namespace {

using Kind = SmartCareState::Kind;

QString bytes(std::int64_t count)
{
    return ByteSizes::text(count, platform::ByteCountStyle::file);
}

SmartCareBadgeItem badge(const char* symbol, LocalizedKey title, const QString& value, Tint tint)
{
    return {QString::fromLatin1(symbol), t(title), value, tint};
}

QString countWithWord(qint64 count, LocalizedKey word)
{
    return QString::number(count) + QLatin1Char(' ') + t(word);
}

SmartCareAction action(Kind kind)
{
    switch (kind) {
    case Kind::idle:
        return SmartCareAction::Start;
    case Kind::scanning:
        return SmartCareAction::Scanning;
    case Kind::ready:
        return SmartCareAction::Run;
    case Kind::executing:
        return SmartCareAction::Executing;
    case Kind::completed:
        return SmartCareAction::Completed;
    }
    return SmartCareAction::Start;
}

} // namespace

std::int64_t deletedOutsideTrash(const SmartCareScanDetails& details)
{
    return details.userCachesBytes + details.crashReportsBytes + details.messengersBytes;
}

SmartCareCard card(const SmartCareFigures& figures, bool isDetailsExpanded)
{
    const SmartCareState& state = figures.state;
    const SmartCareScanDetails& d = figures.details;
    SmartCareCard card;
    card.cleanupValue =
        figures.cleanupWastedBytes < 1 ? QStringLiteral("—") : bytes(figures.cleanupWastedBytes);
    card.guardValue = figures.threatsCount != 0
                          ? countWithWord(figures.threatsCount, "smartCareIssuesCount"_key)
                          : t("smartCareSafeStatus"_key);
    card.guardTint = figures.threatsCount != 0 ? Tint::red : Tint::green;
    card.perfValue = figures.hungAppsCount != 0
                         ? countWithWord(figures.hungAppsCount, "smartCareHungCount"_key)
                         : t("smartCareOptimizedStatus"_key);
    card.isScanning = state.kind == Kind::scanning;
    card.showsDetailsButton = figures.cleanupWastedBytes > 0 || state.kind == Kind::ready;
    card.detailsToggleText = t(isDetailsExpanded ? "smartCareHideDetailsToggle"_key
                                                 : "smartCareDetailsToggle"_key);
    card.detailsChevron = isDetailsExpanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
    card.showsPanel = isDetailsExpanded && (state.kind == Kind::ready || figures.cleanupWastedBytes >= 1);
    card.badges = {
        badge("externaldrive", "smartCareDetailCaches"_key, bytes(d.userCachesBytes), Tint::orange),
        badge("bubble.left.and.bubble.right", "smartCareDetailMessengers"_key,
              bytes(d.messengersBytes), Tint::indigo),
        badge("trash", "smartCareDetailTrash"_key, bytes(d.trashBytes), Tint::red),
        badge("doc.text.magnifyingglass", "smartCareDetailLogs"_key,
              bytes(d.userLogsBytes + d.crashReportsBytes), Tint::blue),
        badge("memorychip", "smartCareDetailRAM"_key, bytes(d.reclaimableMemoryBytes), Tint::purple),
        badge("exclamationmark.triangle", "smartCareDetailHung"_key, QString::number(d.hungAppsCount),
              d.hungAppsCount < 1 ? Tint::secondary : Tint::red),
    };
    card.action = action(state.kind);
    card.runText = t("smartCareRunButton"_key, bytes(figures.cleanupWastedBytes));
    if (state.kind == Kind::scanning)
        card.progressText = t("smartCareScanningMessage"_key);
    else if (state.kind == Kind::executing)
        card.progressText = state.step;
    if (state.kind == Kind::completed) {
        card.completedText = t("smartCareCompletedMessage"_key, bytes(state.freedBytes));
        if (state.closedApps >= 1)
            card.closedAppsText = t("smartCareClosedAppsMessage"_key, state.closedApps);
    }
    card.confirmMessage =
        t("smartCareConfirmMessage"_key, bytes(deletedOutsideTrash(d)), bytes(d.trashBytes));
    if (!figures.unresponsive.empty()) {
        QStringList names;
        for (const UnresponsiveApplication& app : figures.unresponsive)
            names << app.displayName;
        card.confirmQuitApps = t("smartCareConfirmQuitApps"_key, names.join(QStringLiteral(", ")));
    }
    return card;
}

} // namespace zelvix::SmartCarePresenter
