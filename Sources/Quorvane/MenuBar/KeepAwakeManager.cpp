#include "KeepAwakeManager.h"

#include <QCoreApplication>

namespace zelvix {

KeepAwakeManager& KeepAwakeManager::shared()
{
    static auto* instance = new KeepAwakeManager(QCoreApplication::instance());
    return *instance;
}

KeepAwakeManager::KeepAwakeManager(QObject* parent) : QObject(parent) {}

void KeepAwakeManager::enable(std::optional<double>) {}

void KeepAwakeManager::disable() {}

} // namespace zelvix
