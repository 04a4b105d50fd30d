#pragma once

#include <QEasingCurve>

namespace zelvix {

/// A spring animation given the way the design tokens give it: the response (the period of the
/// undamped spring, in seconds), the damping fraction (1 = critically damped) and the blend
/// duration. With unit mass its stiffness is (2π/response)² and its damping 4π·ζ/response.
/// A plain value, safe to use from any thread.
struct Spring
{
    double response = 0.0;
    double dampingFraction = 0.0;
    double blendDuration = 0.0;

    double stiffness() const;
    double damping() const;

    /// How far a spring started at rest at 0 has travelled towards 1 after `seconds`
    /// (the closed-form step response of the damped oscillator; may overshoot 1).
    double position(double seconds) const;

    /// The time after which the spring stays within 0.001 of its target: the length of
    /// the animation that plays it.
    double settleSeconds() const;

    /// `position` over the settle time as an easing progress 0…1 → 0…1, ending exactly at 1.
    double easedProgress(double progress) const;

    bool operator==(const Spring&) const = default;
};

} // namespace zelvix
