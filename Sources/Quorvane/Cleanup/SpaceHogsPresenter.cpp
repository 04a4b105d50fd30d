/*
 * Decides which buttons, item rows and banner the space-hog cards show. zoneButtons() turns a
 * zone's offer and its confirming state into a row of specs, each pairing a button with its text
 * key and pill style. rawValue() and fromRawValue() translate between buttons and their names, and
 * asksForConfirmation() separates the pills that ask from the rest.
 */
#include "SpaceHogsPresenter.h"

#include <algorithm>
#include <array>

namespace zelvix::SpaceHogsPresenter {
namespace {

// fromRawValue() searches this list, so a button left out would have a name that can't be turned
// back into it.
constexpr std::array<ZoneButton, 8> kAllButtons = {
    ZoneButton::reveal, ZoneButton::clean,        ZoneButton::prune,        ZoneButton::emptyTrash,
    ZoneButton::cancel, ZoneButton::confirmClean, ZoneButton::confirmPrune, ZoneButton::confirmEmptyTrash,
};

// Values are the kind, text size in points, fill opacity and border opacity, in the order
// PillStyle declares them.
const PillStyle kReveal{PillKind::Plain, 11, 0.08, 0};
const PillStyle kAccent{PillKind::Accent, 11, 0.2, 0.5};
const PillStyle kEmptyTrash{PillKind::Red, 11, 0.16, 0.4};
const PillStyle kCancel{PillKind::Cancel, 10.5, 0, 0};
const PillStyle kConfirm{PillKind::Red, 10.5, 0.2, 0.5};

} // namespace

QString rawValue(ZoneButton button)
{
    switch (button) {
    case ZoneButton::reveal:
        return QStringLiteral("reveal");
    case ZoneButton::clean:
        return QStringLiteral("clean");
    case ZoneButton::prune:
        return QStringLiteral("prune");
    case ZoneButton::emptyTrash:
        return QStringLiteral("emptyTrash");
    case ZoneButton::cancel:
        return QStringLiteral("cancel");
    case ZoneButton::confirmClean:
        return QStringLiteral("confirmClean");
    case ZoneButton::confirmPrune:
        return QStringLiteral("confirmPrune");
    case ZoneButton::confirmEmptyTrash:
        return QStringLiteral("confirmEmptyTrash");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<ZoneButton> fromRawValue(const QString& raw)
{
    for (ZoneButton button : kAllButtons) {
        // Comparing against rawValue() keeps both directions in agreement; the match is exact,
        // including case.
        if (rawValue(button) == raw)
            return button;
    }
    return std::nullopt;
}

std::vector<ZoneButtonSpec> zoneButtons(const ZoneOffer& offer, bool confirming)
{
    std::vector<ZoneButtonSpec> buttons;
    if (offer.hasPrimaryPath)
        buttons.push_back({ZoneButton::reveal, QStringLiteral("spaceHogsActionRevealZone"), kReveal});
    const bool destructive = offer.canCleanDirectly || offer.canThinSnapshots || offer.canEmptyTrash;
    // Confirming counts only when there is something to confirm; otherwise the idle row is built,
    // which then holds at most the reveal button. A confirming zone with a folder that can be
    // cleaned and emptied gets reveal, cancel, confirmClean, confirmEmptyTrash.
    if (confirming && destructive) {
        buttons.push_back({ZoneButton::cancel, QStringLiteral("diskScanCancel"), kCancel});
        if (offer.canCleanDirectly)
            buttons.push_back({ZoneButton::confirmClean, QStringLiteral("spaceHogsZoneClean"), kConfirm});
        if (offer.canThinSnapshots)
            buttons.push_back(
                {ZoneButton::confirmPrune, QStringLiteral("spaceHogsActionThinSnapshots"), kConfirm});
        if (offer.canEmptyTrash)
            buttons.push_back(
                {ZoneButton::confirmEmptyTrash, QStringLiteral("spaceHogsActionEmptyTrash"), kConfirm});
        return buttons;
    }
    // The idle pills use the same text keys as their confirming counterparts, so the wording stays
    // while the button and style change.
    if (offer.canCleanDirectly)
        buttons.push_back({ZoneButton::clean, QStringLiteral("spaceHogsZoneClean"), kAccent});
    if (offer.canThinSnapshots)
        buttons.push_back({ZoneButton::prune, QStringLiteral("spaceHogsActionThinSnapshots"), kAccent});
    if (offer.canEmptyTrash)
        buttons.push_back({ZoneButton::emptyTrash, QStringLiteral("spaceHogsActionEmptyTrash"), kEmptyTrash});
    return buttons;
}

QString ZoneButtonSpec::name() const
{
    return rawValue(button);
}

bool asksForConfirmation(ZoneButton button)
{
    return button == ZoneButton::clean || button == ZoneButton::prune || button == ZoneButton::emptyTrash;
}

int shownItemCount(qsizetype itemCount, bool confirming)
{
    const qsizetype count = std::max<qsizetype>(itemCount, 0);
    // Ten items show as 4 rows when idle and 10 when confirming; a negative count was raised to 0
    // above.
    return int(confirming ? count : std::min<qsizetype>(count, idleItemRows));
}

bool showsTotalBanner(std::int64_t totalHogBytes)
{
    return totalHogBytes >= 1;
}

} // namespace zelvix::SpaceHogsPresenter
