#pragma once

#include "NetworkIntegrityReport.h"
#include "guard/PrivacyHubBadges.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One integrity threat's card: red whatever its severity.
struct DNSThreatCard
{
    QString id;
    QString title;
    QString details;
    SeverityBadge severity;

    friend bool operator==(const DNSThreatCard&, const DNSThreatCard&) = default;
};

/// What the DNS and hosts integrity section shows.
struct DNSIntegrityContent
{
    /// "Stan /etc/hosts: Czysty • Resolvery DNS: 2", only once a report exists.
    std::optional<QString> statusLine;
    /// The resolver chips, in the report's order; the list shows only with a report that
    /// names at least one.
    QStringList resolvers;
    bool showsResolvers = false;
    QList<DNSThreatCard> threats;
    /// In place of the threat cards: before any report, and for a report without threats.
    bool showsCleanCard = true;
    /// While a flush runs the button is disabled and its symbol is a spinner.
    bool isFlushing = false;
};

/// The DNS and hosts integrity section of the Guard privacy hub, as fixed Polish texts.
namespace DNSIntegrityPresenter {

DNSIntegrityContent content(const std::optional<NetworkIntegrityReport>& report, bool isFlushing);

} // namespace DNSIntegrityPresenter

} // namespace zelvix
