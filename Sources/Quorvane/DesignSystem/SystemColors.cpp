/*
 * Builds the colours object, whose values all come from the header's initialisers.
 */
#include "SystemColors.h"

namespace zelvix {

SystemColors::SystemColors(QObject* parent) : QObject(parent) {}

} // namespace zelvix
