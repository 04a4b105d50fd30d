/*
 * Computes the motion of a spring in closed form from its response and damping fraction.
 * `easedProgress` turns animation progress into seconds through `settleSeconds` and reads the
 * result from `position`, so a change to the position formula must be carried over to the settle
 * time.
 */
#include "design/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvix {
namespace {

constexpr double kSettleTolerance = 0.001;

} // namespace

double Spring::stiffness() const
{
    const double omega = 2.0 * std::numbers::pi / response;
    return omega * omega;
}

double Spring::damping() const
{
    return 4.0 * std::numbers::pi * dampingFraction / response;
}

double Spring::position(double seconds) const
{
    // A response of 0 or less means no visible motion: the value jumps to 1 as soon as the time is
    // above 0.
    if (seconds <= 0.0 || response <= 0.0)
        return seconds <= 0.0 ? 0.0 : 1.0;
    const double omega = 2.0 * std::numbers::pi / response;
    const double zeta = dampingFraction;
    if (zeta < 1.0) {
        const double omegaD = omega * std::sqrt(1.0 - zeta * zeta);
        const double envelope = std::exp(-zeta * omega * seconds);
        return 1.0 -
               envelope * (std::cos(omegaD * seconds) + zeta * omega / omegaD * std::sin(omegaD * seconds));
    }
    // Critical damping needs its own branch, because both neighbouring formulas would divide by
    // zero here.
    if (zeta == 1.0)
        return 1.0 - std::exp(-omega * seconds) * (1.0 + omega * seconds);
    // Overdamped: the sum of two decaying exponentials.
    const double root = std::sqrt(zeta * zeta - 1.0);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    return 1.0 - (r2 * std::exp(r1 * seconds) - r1 * std::exp(r2 * seconds)) / (r2 - r1);
}

double Spring::settleSeconds() const
{
    if (response <= 0.0)
        return 0.0;
    const double omega = 2.0 * std::numbers::pi / response;
    // The floor keeps the divisor above zero for an undamped spring. For response 0.5 and damping
    // fraction 0.5 the result is about 1.12 seconds.
    const double zeta = std::max(dampingFraction, 0.05);
    if (zeta < 1.0) {
        // The envelope of the oscillation bounds the distance from the target.
        return -std::log(kSettleTolerance * std::sqrt(1.0 - zeta * zeta)) / (zeta * omega);
    }
    // Walk forward for the non-oscillating cases; they approach monotonically.
    double t = 0.0;
    while (1.0 - position(t) > kSettleTolerance && t < 10.0)
        t += 0.001;
    return t;
}

double Spring::easedProgress(double progress) const
{
    // At the settle time the position is only near 1, so the end value is set exactly.
    if (progress >= 1.0)
        return 1.0;
    if (progress <= 0.0)
        return 0.0;
    return position(progress * settleSeconds());
}

} // namespace zelvix
