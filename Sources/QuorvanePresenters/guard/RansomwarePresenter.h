#pragma once

#include "RansomwareThreatItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// One ransomware indicator's row.
struct RansomwareThreatRow
{
    QString fileName;
    /// The indicator's name in the interface language ("Known ransomware extension").
    QString indicatorLabel;
    QString details;

    friend bool operator==(const RansomwareThreatRow&, const RansomwareThreatRow&) = default;
};

/// What the ransomware early-warning section shows: the rows of a result with indicators,
/// else the clean card.
struct RansomwareSectionContent
{
    QList<RansomwareThreatRow> rows;
    bool showsCleanCard = true;
    /// "Przeanalizowano 42 plików w katalogach użytkownika. Wszystkie bezpieczne." under the
    /// clean card, only once there is a result.
    std::optional<QString> scannedText;
};

/// The ransomware early-warning section of the Guard privacy hub, as fixed Polish texts.
namespace RansomwarePresenter {

RansomwareSectionContent content(const std::optional<RansomwareAuditResult>& result);

} // namespace RansomwarePresenter

} // namespace zelvix
