/*
 * Holds the fixed texts, symbol and colour of each artefact kind in one table and maps a kind to
 * them, or an identifier back to its kind. Lookups by kind use the enumerator's number as the row
 * index, while the reverse lookup walks `all` and compares identifiers. A new kind therefore needs
 * an enumerator, a row at the same position and an entry in `all`.
 */
#include "sweepers/DevArtifactKind.h"

namespace zelvix::DevArtifactKinds {
namespace {

struct KindRow
{
    const char* raw;
    const char* displayName;
    const char* icon;
    Tint tagTint;
};

// In the enumeration's order.
constexpr std::array<KindRow, 12> rows = {{
    {"nodeModules", "Node.js (node_modules)", "hexagon.fill", Tint::green},
    {"rustTarget", "Rust Cargo (target)", "gearshape.2.fill", Tint::orange},
    {"pythonVenv", "Python (venv / cache)", "curlybraces", Tint::blue},
    {"swiftBuild", "Swift Package (.build)", "swift", Tint::red},
    {"gradleBuild", "Gradle (build)", "hammer.fill", Tint::teal},
    {"cocoapods", "CocoaPods (Pods)", "shippingbox.fill", Tint::brown},
    {"nextCache", "Next.js (.next)", "triangle.fill", Tint::indigo},
    {"dartTool", "Flutter / Dart (.dart_tool)", "bird.fill", Tint::cyan},
    {"composerVendor", "PHP Composer (vendor)", "shippingbox.circle.fill", Tint::purple},
    {"turboCache", "Turborepo (.turbo)", "bolt.horizontal.fill", Tint::pink},
    {"zigCache", "Zig (zig-out / cache)", "chevron.left.forwardslash.chevron.right", Tint::yellow},
    {"nuxtCache", "Nuxt (.nuxt)", "mountain.2.fill", Tint::green},
}};

// There is no bounds check, so `kind` must be a declared enumerator: `gradleBuild` is 4 and takes
// the fifth row. Reordering either side alone would silently mislabel kinds.
const KindRow& row(DevArtifactKind kind)
{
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
        // The comparison is exact and case-sensitive, so "NodeModules" gives no kind.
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

Tint tagTint(DevArtifactKind kind)
{
    return row(kind).tagTint;
}

} // namespace zelvix::DevArtifactKinds
