/*
 * Supplies two address sets for the same five resolvers and turns whichever set it holds into
 * benchmark entries. The addresses vary with the set, while ids, names and recommendations are
 * fixed.
 */
#include "network/DNSResolverTable.h"

#include "texts/Text.h"

namespace zelvix {

DNSResolverTable DNSResolverTable::publicAddresses()
{
    return {QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8"), QStringLiteral("9.9.9.9"),
            QStringLiteral("208.67.222.222"), QStringLiteral("94.140.14.14")};
}

DNSResolverTable DNSResolverTable::loopbackAddresses()
{
    return {QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"), QStringLiteral("127.0.0.4"),
            QStringLiteral("127.0.0.5"), QStringLiteral("127.0.0.6")};
}

std::vector<DNSServerBenchmarkItem> DNSResolverTable::entries() const
{
    // Fills the item by position, so the arguments must follow its field order; the latency stays
    // absent until a ping is measured.
    const auto entry = [](const char* id, const char* name, const QString& ip, QString features,
                          bool isRecommended) {
        return DNSServerBenchmarkItem{QString::fromLatin1(id),
                                      QString::fromUtf8(name),
                                      ip,
                                      std::nullopt,
                                      std::move(features),
                                      isRecommended};
    };
    // The order is relied on: `NetworkDoctor::diagnose` reads entry 0 as Cloudflare and entry 1 as
    // Google.
    return {
        entry("cloudflare", "Cloudflare", cloudflare, t("networkDoctorFeaturePrivacy"_key, cloudflare), true),
        entry("google", "Google", google, t("networkDoctorFeatureAnycast"_key), false),
        entry("quad9", "Quad9", quad9, t("networkDoctorFeatureMalware"_key), true),
        entry("opendns", "Cisco OpenDNS", openDNS, t("networkDoctorFeatureCiscoFiltering"_key), false),
        entry("adguard", "AdGuard", adGuard, t("networkDoctorFeatureAdBlocking"_key), false),
    };
}

} // namespace zelvix
