#include "texts/InterfaceLanguage.h"

#include <atomic>

namespace zelvix {

namespace {
// Constant-initialised, so a source set while other files' statics are made is never lost.
constinit std::atomic<InterfaceLanguageSource> g_source{nullptr};
} // namespace

void setInterfaceLanguageSource(InterfaceLanguageSource source)
{
    g_source.store(source, std::memory_order_release);
}

AppLanguage interfaceLanguage()
{
    const InterfaceLanguageSource source = g_source.load(std::memory_order_acquire);
    return source ? source() : AppLanguage::english;
}

} // namespace zelvix
