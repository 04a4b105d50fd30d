/*
 * Gives each kind its fixed texts from one constant table. The getters pick a column of the row
 * found by the enumerator's value, while `fromRawValue` searches `all` for the kind whose raw text
 * matches.
 */
#include "DevArtifactKind.h"

namespace zelvix::DevArtifactKinds {
namespace {

struct KindRow
{
    // Must differ between rows, since `fromRawValue` takes the first match.
    const char* raw;
    const char* displayName;
    const char* icon;
    const char* tagColor;
};

// In the enumeration's order.
constexpr std::array<KindRow, 12> rows = {{
    {"nodeModules", "Node.js (node_modules)", "hexagon.fill", "green"},
    {"rustTarget", "Rust Cargo (target)", "gearshape.2.fill", "orange"},
    {"pythonVenv", "Python (venv / cache)", "curlybraces", "blue"},
    {"swiftBuild", "Swift Package (.build)", "swift", "red"},
    {"gradleBuild", "Gradle (build)", "hammer.fill", "teal"},
    {"cocoapods", "CocoaPods (Pods)", "shippingbox.fill", "brown"},
    {"nextCache", "Next.js (.next)", "triangle.fill", "indigo"},
    {"dartTool", "Flutter / Dart (.dart_tool)", "bird.fill", "cyan"},
    {"composerVendor", "PHP Composer (vendor)", "shippingbox.circle.fill", "purple"},
    {"turboCache", "Turborepo (.turbo)", "bolt.horizontal.fill", "pink"},
    {"zigCache", "Zig (zig-out / cache)", "chevron.left.forwardslash.chevron.right", "yellow"},
    {"nuxtCache", "Nuxt (.nuxt)", "mountain.2.fill", "green"},
}};

const KindRow& row(DevArtifactKind kind)
{
    // The index is unchecked: enumerators must run from 0 in table order, each with a row.
    // Reordering one side alone would give a kind another's texts, and a value of 12 would read
    // past the end.
    return rows[std::size_t(kind)];
}

} // namespace

QString rawValue(DevArtifactKind kind)
{
    return QString::fromLatin1(row(kind).raw);
}

std::optional<DevArtifactKind> fromRawValue(const QString& raw)
{
    for (const DevArtifactKind kind : all) {
        // The match is exact and case-sensitive: "nodeModules" finds its kind, "NodeModules" ends
        // in `nullopt`.
        if (raw == QLatin1String(row(kind).raw))
            return kind;
    }
    return std::nullopt;
}

QString displayName(DevArtifactKind kind)
{
    return QString::fromLatin1(row(kind).displayName);
}

QString icon(DevArtifactKind kind)
{
    return QString::fromLatin1(row(kind).icon);
}

QString tagColor(DevArtifactKind kind)
{
    return QString::fromLatin1(row(kind).tagColor);
}

} // namespace zelvix::DevArtifactKinds
