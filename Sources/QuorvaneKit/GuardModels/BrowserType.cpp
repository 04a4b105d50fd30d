#include "BrowserType.h"

namespace zelvix::BrowserTypes {

QString rawValue(BrowserType browser)
{
    switch (browser) {
    case BrowserType::safari:
        return QStringLiteral("safari");
    case BrowserType::chrome:
        return QStringLiteral("chrome");
    case BrowserType::brave:
        return QStringLiteral("brave");
    case BrowserType::edge:
        return QStringLiteral("edge");
    case BrowserType::arc:
        return QStringLiteral("arc");
    case BrowserType::firefox:
        return QStringLiteral("firefox");
    }
    return {};
}

std::optional<BrowserType> fromRawValue(const QString& raw)
{
    for (BrowserType browser : allCases)
        if (rawValue(browser) == raw)
            return browser;
    return std::nullopt;
}

QString displayName(BrowserType browser)
{
    switch (browser) {
    case BrowserType::safari:
        return QStringLiteral("Safari");
    case BrowserType::chrome:
        return QStringLiteral("Google Chrome");
    case BrowserType::brave:
        return QStringLiteral("Brave Browser");
    case BrowserType::edge:
        return QStringLiteral("Microsoft Edge");
    case BrowserType::arc:
        return QStringLiteral("Arc Browser");
    case BrowserType::firefox:
        return QStringLiteral("Mozilla Firefox");
    }
    return {};
}

QString iconName(BrowserType browser)
{
    switch (browser) {
    case BrowserType::safari:
        return QStringLiteral("safari");
    case BrowserType::chrome:
        return QStringLiteral("globe");
    case BrowserType::brave:
        return QStringLiteral("shield.fill");
    case BrowserType::edge:
        return QStringLiteral("network");
    case BrowserType::arc:
        return QStringLiteral("circle.grid.cross.fill");
    case BrowserType::firefox:
        return QStringLiteral("flame.fill");
    }
    return {};
}

} // namespace zelvix::BrowserTypes
