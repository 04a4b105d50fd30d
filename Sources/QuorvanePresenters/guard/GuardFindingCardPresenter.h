#pragma once

#include "GuardFinding.h"
#include "design/Tint.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace zelvix {

/// One row of a finding's details panel.
struct GuardDetailRow
{
    QString icon;
    QString label;
    QString value;
    /// Monospaced, with a copy button unless the value is empty or "—".
    bool copyable = false;
    bool showsCopy = false;

    friend bool operator==(const GuardDetailRow&, const GuardDetailRow&) = default;
};

/// The code-signature verdict as the card and the threat graph show it.
struct GuardSignatureLabel
{
    QString text;
    QString symbol;
    /// Green with the seal for the three trusted verdicts, orange with the triangle otherwise.
    Tint tint = Tint::orange;

    friend bool operator==(const GuardSignatureLabel&, const GuardSignatureLabel&) = default;
};

/// One finding's card in the findings list.
struct GuardFindingCard
{
    Tint severityTint = Tint::accent;
    QString severityLabel;
    QString categoryName;
    QString targetPath;
    /// The signature verdict of a program; for the text file that declares an entry, the rule
    /// that fired in its place.
    GuardSignatureLabel signature;
    /// "Rule: …" naming the rule that fired, on a program's card; empty where the signature's
    /// place already names it or no rule is known.
    QString ruleLine;
    /// "Izoluj" only for a finding whose target is the one file to move.
    bool showsQuarantine = false;
    /// "Szczegóły" with "info.circle", or "Zwiń" with "chevron.up" while expanded.
    QString detailsToggleText;
    QString detailsToggleSymbol;
    /// Filled while expanded only.
    QList<GuardDetailRow> detailRows;
    /// The first five matched strings.
    QStringList matchedStrings;
};

/// The Guard finding card's rules.
namespace GuardFindingCardPresenter {

GuardSignatureLabel signature(CodeSignStatus status);
/// SHA-256, MD5 (present and not empty), size, engine, rule (present, also empty), signer,
/// team (present), detection time in `locale` (medium date, standard time).
QList<GuardDetailRow> detailRows(const GuardFinding& finding, const QLocale& locale);
GuardFindingCard card(const GuardFinding& finding, bool isExpanded, const QLocale& locale);
/// The signer's name as the screens show it: the validator's name for an ad-hoc signature in the
/// interface language, a certificate's name as it is; nothing when none is named.
std::optional<QString> signerText(const CodeSigningReport& report);
/// The rule that fired, as the screens show it: the start-up entry judge's own rule from the text
/// tables, else `ruleText` of the evidence.
std::optional<QString> ruleOf(const GuardFinding& finding);
/// The rule that decided, as the screens show it: a heuristic's rule, which a startup entry's
/// finding names by its first reason's Polish text, is that reason worded in the interface
/// language; a rule's own name ("SUSPICIOUS_PKG_PAYLOAD") as it is. Nothing when none is named.
std::optional<QString> ruleText(const ThreatEvidence& evidence);
/// A URL's path as the screens show it.
QString pathOf(const QUrl& url);

} // namespace GuardFindingCardPresenter

} // namespace zelvix
