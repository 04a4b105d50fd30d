#include "QmlRegistration.h"

// Linked as an object into every program that links the application library (a static archive
// would drop a member nobody calls), so that registerQmlTypes() knows every part's module before
// main() runs.
namespace zelvix {
void registerEveryQmlPart();
} // namespace zelvix

namespace {

[[maybe_unused]] const bool installed = (zelvix::setQmlTypeRegistration(&zelvix::registerEveryQmlPart), true);

} // namespace
