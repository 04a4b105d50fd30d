/*
 * Reads firewall settings and rule listings handed in as text and answers yes, no or, when the
 * text does not tell, nullopt. The ufw and iptables readers go through their text line by line.
 * The nftables reader works on JSON in stages: it collects empty sets and input chains, widens the
 * chains along jumps, then looks for a blocking rule in them. Chains and sets are matched by a
 * text key of family, table and name, so every place that builds such a key must use the same
 * form.
 */
#include "FirewallRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace zelvix::platform::FirewallRules {

namespace {

// A rule names its chain under "chain", while chain and set objects carry their own name under
// "name". Both come out alike, for example "inet filter input", so a rule can be looked up among
// the collected chains.
QString chainKey(const QJsonObject& o)
{
    return o.value(QLatin1String("family")).toString() + QLatin1Char(' ') +
           o.value(QLatin1String("table")).toString() + QLatin1Char(' ') +
           o.value(QLatin1String(o.contains(QLatin1String("chain")) ? "chain" : "name")).toString();
}

bool dropsOrRejects(const QJsonArray& expressions)
{
    for (const QJsonValue& expression : expressions) {
        const QJsonObject o = expression.toObject();
        // The key's presence is tested rather than its value, because nft writes a plain verdict
        // as {"drop": null}.
        if (o.contains(QLatin1String("drop")) || o.contains(QLatin1String("reject")))
            return true;
    }
    return false;
}

/// Whether the rule matches against a named set that holds nothing: such a rule (a block
/// list with no address in it) drops no packet.
bool matchesAnEmptySet(const QJsonObject& rule, const QSet<QString>& emptySets)
{
    const QString prefix = rule.value(QLatin1String("family")).toString() + QLatin1Char(' ') +
                           rule.value(QLatin1String("table")).toString() + QLatin1Char(' ');
    for (const QJsonValue& expression : rule.value(QLatin1String("expr")).toArray()) {
        const QString right =
            expression.toObject().value(QLatin1String("match")).toObject().value(QLatin1String("right")).toString();
        // A set reference is a string such as "@blocked"; with the prefix "inet filter " it
        // becomes "inet filter blocked", the form chainKey gives the set. Right sides that are not
        // strings read as empty and are passed over.
        if (right.startsWith(QLatin1Char('@')) && emptySets.contains(prefix + right.mid(1)))
            return true;
    }
    return false;
}

} // namespace

std::optional<bool> ufwEnabled(const QByteArray& conf)
{
    std::optional<bool> enabled;
    // The last line with a recognised value wins; a commented-out line does not start with the key
    // and is skipped.
    for (QByteArray line : conf.split('\n')) {
        line = line.trimmed();
        if (!line.startsWith("ENABLED="))
            continue;
        QByteArray value = line.mid(8).trimmed();
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value = value.toLower();
        if (value == "yes")
            enabled = true;
        else if (value == "no")
            enabled = false;
    }
    return enabled;
}

std::optional<bool> nftablesFiltersInput(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.object().value(QLatin1String("nftables")).isArray())
        return std::nullopt;
    const QJsonArray entries = document.object().value(QLatin1String("nftables")).toArray();
    QSet<QString> inputChains;
    QSet<QString> emptySets;
    for (const QJsonValue& entry : entries) {
        const QJsonObject set = entry.toObject().value(QLatin1String("set")).toObject();
        // A set without an "elem" member counts as empty too, since a missing value reads as an
        // empty array.
        if (!set.isEmpty() && set.value(QLatin1String("elem")).toArray().isEmpty())
            emptySets.insert(chainKey(set));
    }
    for (const QJsonValue& entry : entries) {
        const QJsonObject chain = entry.toObject().value(QLatin1String("chain")).toObject();
        // Chains without a hook are passed over here and can still be reached through jumps below.
        if (chain.value(QLatin1String("hook")).toString() != QLatin1String("input") ||
            chain.value(QLatin1String("type")).toString() != QLatin1String("filter"))
            continue;
        // A dropping policy settles the answer without looking at any rule.
        if (chain.value(QLatin1String("policy")).toString() == QLatin1String("drop"))
            return true;
        inputChains.insert(chainKey(chain));
    }
    // Rules in chains the input chains jump or go to filter input too (firewalld and ufw
    // keep their rules in such chains); followed until no new chain is reached.
    QList<QJsonObject> rules;
    for (const QJsonValue& entry : entries) {
        const QJsonObject rule = entry.toObject().value(QLatin1String("rule")).toObject();
        if (!rule.isEmpty())
            rules.append(rule);
    }
    // Repeats until a pass adds no chain, since a rule may be listed before the jump that makes
    // its chain reachable. If a's jump to b precedes input's jump to a, the set grows from 1 to 2,
    // then to 3, and a fourth count never comes. Jumps in a circle end as well, because the set
    // only grows by names found in the rules. The start value -1 forces the first pass.
    for (qsizetype reached = -1; reached != inputChains.size();) {
        reached = inputChains.size();
        for (const QJsonObject& rule : rules) {
            if (!inputChains.contains(chainKey(rule)))
                continue;
            // A jump target is a bare chain name within the rule's own table, so family and table
            // come from the rule.
            const QString prefix = rule.value(QLatin1String("family")).toString() + QLatin1Char(' ') +
                                   rule.value(QLatin1String("table")).toString() + QLatin1Char(' ');
            for (const QJsonValue& expression : rule.value(QLatin1String("expr")).toArray()) {
                const QJsonObject o = expression.toObject();
                for (const char* verb : {"jump", "goto"}) {
                    const QString target =
                        o.value(QLatin1String(verb)).toObject().value(QLatin1String("target")).toString();
                    if (!target.isEmpty())
                        inputChains.insert(prefix + target);
                }
            }
        }
    }
    for (const QJsonObject& rule : rules) {
        if (inputChains.contains(chainKey(rule)) && dropsOrRejects(rule.value(QLatin1String("expr")).toArray()) &&
            !matchesAnEmptySet(rule, emptySets))
            return true;
    }
    return false;
}

std::optional<bool> iptablesFiltersInput(const QByteArray& rules)
{
    bool sawPolicy = false;
    bool filters = false;
    for (const QByteArray& raw : rules.split('\n')) {
        const QList<QByteArray> words = raw.simplified().split(' ');
        if (words.size() >= 3 && words[0] == "-P" && words[1] == "INPUT") {
            sawPolicy = true;
            // Once true it stays true, so a later line cannot undo an earlier finding.
            filters = filters || words[2] == "DROP";
            continue;
        }
        if (words.size() < 2 || words[0] != "-A" || words[1] != "INPUT")
            continue;
        const qsizetype jump = words.indexOf("-j");
        // In "-A INPUT -p tcp -j DROP" the "-j" is word 4 and the target word 5; the bounds check
        // covers a line ending in "-j".
        if (jump >= 0 && jump + 1 < words.size() && (words[jump + 1] == "DROP" || words[jump + 1] == "REJECT"))
            filters = true;
    }
    // Without a policy line the text is not taken for an INPUT listing, so empty output gives
    // nullopt instead of false.
    if (!sawPolicy)
        return std::nullopt;
    return filters;
}

} // namespace zelvix::platform::FirewallRules
