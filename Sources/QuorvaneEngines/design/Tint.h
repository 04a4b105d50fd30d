#pragma once

namespace zelvix {

/// A colour the dashboard picks by a rule (a threshold, a state). Presenters answer with a
/// tint so the rule can be checked by name; `Tints::color` (TintColor.h, beside the screens)
/// gives what the screen draws.
enum class Tint {
    accent,
    red,
    orange,
    green,
    cyan,
    secondary,
    primary,
    white,
    /// The free-disk hero figure's own blue: sRGB (0.45, 0.55, 1.0).
    diskHero,
    yellow,
    /// The detail panels' two fixed severity colours: critical red sRGB (0.94, 0.28, 0.35)
    /// and amber (1.0, 0.69, 0.125).
    detailCritical,
    detailWarning,
    /// The battery page's accent while charging: sRGB (0.36, 0.87, 0.72).
    charging,
    // The disk page's categories beside the platform colours: pink, and white at 0.55
    // ("Other") and 0.85 (free space).
    pink,
    diskOther,
    diskFree,
    // The rest of the platform colours, for the screens that pick any of them by a rule.
    mint,
    teal,
    blue,
    indigo,
    purple,
    brown,
    gray,
};

namespace Tints {
/// The case's name ("orange"), for test messages.
const char* name(Tint tint);
} // namespace Tints

} // namespace zelvix
