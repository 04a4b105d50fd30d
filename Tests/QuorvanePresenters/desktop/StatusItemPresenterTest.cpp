/*
 * Checks what the tray item shows: an optional text, a symbol and a tooltip.
 * StatusItemPresenter::content() gathers text, symbol and keep-awake flag into one value, from
 * which figureLines() and tooltip() then derive their output. The tooltip is worded in the shared
 * interface language, so the second test sets it first and ends in English.
 */
#include "preferences/Settings.h"
#include "desktop/StatusItemPresenter.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(StatusItemPresenterTest, SymbolFollowsKeepAwakeAndTextIsOptional)
{
    EXPECT_EQ(StatusItemPresenter::content(std::nullopt, false),
              (StatusItemContent{std::nullopt, QStringLiteral("bolt.ring.closed"), false}));
    EXPECT_EQ(StatusItemPresenter::content(QStringLiteral("63% 12%"), true),
              (StatusItemContent{QStringLiteral("63% 12%"), QStringLiteral("cup.and.saucer.fill"), true}));
}

// A square tray slot stacks the figures; without a text it shows the symbol alone.
TEST(StatusItemPresenterTest, FigureLinesAndTooltip)
{
    Settings::shared().setLanguage(AppLanguage::english);
    // The text is split at the space and each part loses its percent sign, so "63% 12%" becomes
    // "63" and "12". An empty text counts as none. Without a text the tooltip is the bare name,
    // even with keep-awake on.
    const struct
    {
        std::optional<QString> label;
        bool keepAwake;
        QStringList lines;
        QString tooltip;
    } cases[] = {
        {std::nullopt, false, {}, "Zelvix"},
        {std::nullopt, true, {}, "Zelvix"},
        {QString(), false, {}, "Zelvix"},
        {"63% 12%", false, {"63", "12"}, "Zelvix — 63% 12%"},
        {"100% 0%", false, {"100", "0"}, "Zelvix — 100% 0%"},
        {"5%", false, {"5"}, "Zelvix — 5%"},
        // Keep-awake's symbol gives way to the figures; the tooltip says it is on.
        {"63% 12%", true, {"63", "12"}, "Zelvix — 63% 12%\nKeep Awake"},
    };
    for (const auto& c : cases) {
        const StatusItemContent content = StatusItemPresenter::content(c.label, c.keepAwake);
        EXPECT_EQ(StatusItemPresenter::figureLines(content), c.lines) << c.label.value_or("none").toStdString();
        EXPECT_EQ(StatusItemPresenter::tooltip(content), c.tooltip) << c.label.value_or("none").toStdString();
    }
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(StatusItemPresenter::tooltip(StatusItemPresenter::content(QStringLiteral("1% 2%"), true)),
              QStringLiteral("Zelvix — 1% 2%\nNie usypiaj"));
    Settings::shared().setLanguage(AppLanguage::english);
}
