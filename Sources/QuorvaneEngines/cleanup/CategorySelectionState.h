#pragma once

#include <QString>

namespace zelvix {

/// The three states of a category's check box.
enum class CategorySelectionState {
    /// Selected, no item deselected.
    all,
    /// Selected, some but not all items deselected.
    partial,
    /// Not selected, or every item deselected.
    none,
};

namespace CategorySelectionStates {
/// The case name ("all", "partial", "none"), as QML reads it.
inline QString rawValue(CategorySelectionState state)
{
    switch (state) {
    case CategorySelectionState::all:
        return QStringLiteral("all");
    case CategorySelectionState::partial:
        return QStringLiteral("partial");
    case CategorySelectionState::none:
        break;
    }
    return QStringLiteral("none");
}
} // namespace CategorySelectionStates

} // namespace zelvix
