#pragma once

#include "guard/PrivacyHubBadges.h"
#include "SystemExtensionsReport.h"
#include "design/Tint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One kernel or system extension's row. Its suspicion colours the symbol and the outline;
/// its signature colours only the label, so the two vary independently.
struct SystemExtensionRow
{
    bool isSuspicious = false;
    /// "cpu.fill" for a kernel extension, else "puzzlepiece.extension.fill".
    QString icon;
    /// Orange for a suspicious extension, else the accent.
    Tint suspicionTint = Tint::accent;
    QString name;
    /// The kind's Polish name ("Rozszerzenie jądra (Legacy Kext)").
    QString kindLabel;
    QString bundleIdentifier;
    /// "• <reason>" per reason, in order.
    QStringList reasonLines;
    SignatureLabel signature;

    friend bool operator==(const SystemExtensionRow&, const SystemExtensionRow&) = default;
};

/// The system extensions section of the Guard privacy hub, as fixed Polish texts: every item
/// of the last report, suspicious or not, or the clean card when there are none.
namespace SystemExtensionsPresenter {

QList<SystemExtensionRow> rows(const std::optional<SystemExtensionsAuditReport>& report);
SystemExtensionRow row(const SystemExtensionItem& item);

} // namespace SystemExtensionsPresenter

} // namespace zelvix
