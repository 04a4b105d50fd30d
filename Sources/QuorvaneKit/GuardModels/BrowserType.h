#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// A web browser whose extensions the security module lists.
enum class BrowserType : unsigned char { safari, chrome, brave, edge, arc, firefox };

namespace BrowserTypes {
/// Every case in declaration order.
inline constexpr std::array<BrowserType, 6> allCases = {
    BrowserType::safari, BrowserType::chrome, BrowserType::brave,
    BrowserType::edge,   BrowserType::arc,    BrowserType::firefox,
};

/// The coded form, equal to the case name.
QString rawValue(BrowserType browser);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<BrowserType> fromRawValue(const QString& raw);
/// The browser's name as screens, findings and the audit report show it ("Brave Browser").
QString displayName(BrowserType browser);
/// The symbol shown beside the browser's extensions ("shield.fill").
QString iconName(BrowserType browser);
} // namespace BrowserTypes

} // namespace zelvix
