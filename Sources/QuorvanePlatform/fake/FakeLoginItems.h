#pragma once

#include "LoginItems.h"

#include <QStringList>

namespace zelvix::platform {

/// Login items held in memory: `add` appends (named as asked), `hide` takes the first item of
/// that name out and keeps it for `show`. `refusal`, when set, answers every change instead.
class FakeLoginItems final : public LoginItems
{
public:
    std::vector<LoginItemRecord> items;
    std::vector<LoginItemRecord> hidden;
    std::optional<LoginItemsRefusal> refusal;
    QStringList changes;

    std::vector<LoginItemRecord> list() const override { return items; }
    std::optional<LoginItemsRefusal> add(const QString& path, const QString& name) override
    {
        changes << QStringLiteral("add ") + path;
        if (refusal)
            return refusal;
        items.push_back({name, path});
        return std::nullopt;
    }
    std::optional<LoginItemsRefusal> hide(const QString& name) override
    {
        changes << QStringLiteral("hide ") + name;
        if (refusal)
            return refusal;
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->name == name) {
                hidden.push_back(*it);
                items.erase(it);
                return std::nullopt;
            }
        }
        return LoginItemsRefusal{LoginItemsRefusal::Reason::notFound, name};
    }
    std::optional<LoginItemsRefusal> show(const QString& fileName) override
    {
        changes << QStringLiteral("show ") + fileName;
        if (refusal)
            return refusal;
        for (auto it = hidden.begin(); it != hidden.end(); ++it) {
            if (it->path.endsWith(QLatin1Char('/') + fileName)) {
                items.push_back(*it);
                hidden.erase(it);
                return std::nullopt;
            }
        }
        return LoginItemsRefusal{LoginItemsRefusal::Reason::notFound, fileName};
    }
};

} // namespace zelvix::platform
