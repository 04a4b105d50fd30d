/*
 * Maps each tint to the spelling of its enumerator, so that a colour choice can be compared or
 * printed as text.
 */
#include "design/Tint.h"

namespace zelvix::Tints {

const char* name(Tint tint)
{
    // There is no default case, so a compiler with switch warnings enabled can point out a tint
    // added without a name.
    switch (tint) {
    case Tint::accent: return "accent";
    case Tint::red: return "red";
    case Tint::orange: return "orange";
    case Tint::green: return "green";
    case Tint::cyan: return "cyan";
    case Tint::secondary: return "secondary";
    case Tint::primary: return "primary";
    case Tint::white: return "white";
    case Tint::diskHero: return "diskHero";
    case Tint::yellow: return "yellow";
    case Tint::detailCritical: return "detailCritical";
    case Tint::detailWarning: return "detailWarning";
    case Tint::charging: return "charging";
    case Tint::pink: return "pink";
    case Tint::diskOther: return "diskOther";
    case Tint::diskFree: return "diskFree";
    case Tint::mint: return "mint";
    case Tint::teal: return "teal";
    case Tint::blue: return "blue";
    case Tint::indigo: return "indigo";
    case Tint::purple: return "purple";
    case Tint::brown: return "brown";
    case Tint::gray: return "gray";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "?";
}

} // namespace zelvix::Tints
