/*
 * Codes a scan scope as a JSON object whose single key is the case name and whose value is an
 * object with that case's payload. Only custom paths have a payload, a list of URL texts. One
 * table serves both directions: writing indexes it by case, reading searches it by name.
 */
#include "ScanScope.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

#include <array>

namespace zelvix {
namespace {

const std::array<std::pair<ScanScope::Case, QString>, 4>& caseNames()
{
    // toJson uses the case's number as the index, so the entries must stand in the enum's numeric
    // order, starting at 0.
    static const std::array<std::pair<ScanScope::Case, QString>, 4> names = {{
        {ScanScope::Case::quickPersistence, QStringLiteral("quickPersistence")},
        {ScanScope::Case::fullSystemSecurity, QStringLiteral("fullSystemSecurity")},
        {ScanScope::Case::fullDriveScan, QStringLiteral("fullDriveScan")},
        {ScanScope::Case::customPaths, QStringLiteral("customPaths")},
    }};
    return names;
}

const QString payloadKey = QStringLiteral("_0");

} // namespace

platform::JsonValue ScanScope::toJson() const
{
    platform::JsonObject payload;
    if (m_case == Case::customPaths) {
        platform::JsonArray urls;
        for (const QUrl& url : m_customPaths)
            urls.emplace_back(GuardJson::urlText(url));
        payload.emplace_back(payloadKey, std::move(urls));
    }
    return platform::JsonObject{{caseNames()[size_t(m_case)].second, std::move(payload)}};
}

ScanScope ScanScope::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    const std::pair<Case, QString>* found = nullptr;
    int count = 0;
    // Counts all matches instead of stopping at the first, so an object naming two scopes is
    // refused. Keys that name no scope are not counted.
    for (const auto& entry : caseNames()) {
        if (o.object().contains(entry.second)) {
            found = &entry;
            ++count;
        }
    }
    // The lines below rely on fail not returning: with a count of 0, `found` is still null.
    if (count != 1)
        GuardJson::fail(GuardModelDecodingError::Kind::typeMismatch, context,
                        QStringLiteral("Invalid number of keys found, expected one."));

    const GuardDecodingContext at = o.member(found->second);
    const QJsonValue value = o.object().value(found->second);
    if (!value.isObject())
        GuardJson::fail(GuardModelDecodingError::Kind::typeMismatch, at,
                        QStringLiteral("Expected to decode a keyed object but found another type instead."));
    // The value must be an object for these cases too, but whatever it contains is ignored.
    if (found->first != Case::customPaths)
        return ScanScope(found->first, {});

    const GuardJsonObject payload(value, at);
    const GuardDecodingContext arrayAt = payload.member(payloadKey);
    const QJsonArray array = GuardJson::readArray(payload.required(payloadKey), arrayAt);
    QList<QUrl> folders;
    folders.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        folders.append(GuardJson::readUrl(array.at(i), arrayAt.element(i)));
    return customPaths(std::move(folders));
}

size_t qHash(const ScanScope& scope, size_t seed) noexcept
{
    GuardHasher hasher(seed);
    hasher.add(scope.kind());
    // Folders count only for custom paths; other scopes hash by kind alone.
    if (scope.kind() == ScanScope::Case::customPaths)
        hasher.add(scope.customPathURLs());
    return hasher.result();
}

} // namespace zelvix
