#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The kinds of detail flyout (QML: the namespace `DetailPanelKinds`, whose enumeration each
/// dashboard tile carries and the window takes back, `DetailPanelKinds.DetailPanelKind.memory`).
namespace DetailPanelKinds {
Q_NAMESPACE

/// The five kinds of detail flyout, one per dashboard tile that opens one.
enum class DetailPanelKind { cpu, memory, disk, battery, network };
Q_ENUM_NS(DetailPanelKind)

/// Every kind, in declaration order.
inline constexpr std::array<DetailPanelKind, 5> allCases = {DetailPanelKind::cpu, DetailPanelKind::memory,
                                                            DetailPanelKind::disk, DetailPanelKind::battery,
                                                            DetailPanelKind::network};

/// "cpu", "memory", "disk", "battery" or "network".
QString rawValue(DetailPanelKind kind);
/// The kind of exactly one of the five raw values (case-sensitive); none for anything else.
std::optional<DetailPanelKind> fromRawValue(const QString& raw);

} // namespace DetailPanelKinds

using DetailPanelKind = DetailPanelKinds::DetailPanelKind;

} // namespace zelvix
