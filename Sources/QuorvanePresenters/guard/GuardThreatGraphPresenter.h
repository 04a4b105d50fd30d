#pragma once

#include "GuardFinding.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

namespace zelvix {

/// One card of a finding's threat chain.
struct GuardGraphNode
{
    QString title;
    QString subtitle;
    QString details;
    QString icon;
    QString badge;
    Tint accent = Tint::accent;

    friend bool operator==(const GuardGraphNode&, const GuardGraphNode&) = default;
};

/// The threat graph's chain, top to bottom: configuration, payload (only for a finding with
/// an executable), code signature, detection.
namespace GuardThreatGraphPresenter {

QList<GuardGraphNode> nodes(const GuardFinding& finding);

} // namespace GuardThreatGraphPresenter

} // namespace zelvix
