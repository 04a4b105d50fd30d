#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// What the space-hogs tab shows of the inspector's zones. Every destructive action of a
/// zone card asks first: its pill only marks the zone as confirming, and the card then
/// offers cancel and a red pill that acts. Pure functions; any thread. QML knows the namespace
/// for its `ZoneButton` enumeration, which the zone cards hand back to the hub.
namespace SpaceHogsPresenter {
Q_NAMESPACE

/// Item rows an idle zone card lists; a confirming card lists every item.
inline constexpr int idleItemRows = 4;

/// The buttons of a zone card's action row.
enum class ZoneButton {
    /// Shows the zone's folder in the file manager.
    reveal,
    /// Asks to clean the zone (accent pill).
    clean,
    /// Asks to prune local snapshots (accent pill).
    prune,
    /// Asks to empty the Trash (red pill).
    emptyTrash,
    /// Leaves the confirming state.
    cancel,
    /// The red pills of a confirming card, which act.
    confirmClean,
    confirmPrune,
    confirmEmptyTrash,
};
Q_ENUM_NS(ZoneButton)
QString rawValue(ZoneButton button);
std::optional<ZoneButton> fromRawValue(const QString& raw);

/// A pill's look: the reveal capsule with its folder symbol, an accent or red pill with a fill
/// and an inner border, or text only.
enum class PillKind { Plain, Accent, Red, Cancel };
Q_ENUM_NS(PillKind)

/// How a pill is drawn.
struct PillStyle
{
    Q_GADGET
    QML_VALUE_TYPE(zonePillStyle)
    Q_PROPERTY(zelvix::SpaceHogsPresenter::PillKind kind MEMBER kind CONSTANT)
    Q_PROPERTY(double textPoints MEMBER textPoints CONSTANT)
    Q_PROPERTY(double fillOpacity MEMBER fillOpacity CONSTANT)
    Q_PROPERTY(double borderOpacity MEMBER borderOpacity CONSTANT)

public:
    PillKind kind = PillKind::Plain;
    double textPoints = 11;
    double fillOpacity = 0;
    double borderOpacity = 0;
    bool operator==(const PillStyle&) const = default;
};

struct ZoneButtonSpec
{
    Q_GADGET
    QML_VALUE_TYPE(zoneButtonSpec)
    Q_PROPERTY(zelvix::SpaceHogsPresenter::ZoneButton button MEMBER button CONSTANT)
    /// The button's case name, for object names.
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString titleKey MEMBER titleKey CONSTANT)
    Q_PROPERTY(zelvix::SpaceHogsPresenter::PillStyle style MEMBER style CONSTANT)

public:
    ZoneButton button{};
    /// The key of the button's text.
    QString titleKey;
    PillStyle style;
    QString name() const;
    bool operator==(const ZoneButtonSpec&) const = default;
};

/// What a zone offers, as the inspector publishes it.
struct ZoneOffer
{
    bool hasPrimaryPath = false;
    bool canCleanDirectly = false;
    bool canThinSnapshots = false;
    bool canEmptyTrash = false;
};

/// The action row, leading to trailing: the reveal button when the zone has a folder; then,
/// idle, the clean, prune and empty-Trash pills the zone offers; confirming, cancel and the
/// red pill of each of them.
std::vector<ZoneButtonSpec> zoneButtons(const ZoneOffer& offer, bool confirming);
/// Whether the button asks for confirmation rather than acting.
bool asksForConfirmation(ZoneButton button);

/// How many of a zone's items its card lists.
int shownItemCount(qsizetype itemCount, bool confirming);
/// The orange total banner shows from 1 byte.
bool showsTotalBanner(std::int64_t totalHogBytes);

} // namespace SpaceHogsPresenter

} // namespace zelvix
