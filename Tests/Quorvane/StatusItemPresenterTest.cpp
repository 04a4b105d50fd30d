/*
 * Pins the status item's two symbols, one per flag value, the optional text that passes through
 * unchanged, and the tooltip, which is the bare name without text and gains a dash and the text
 * otherwise.
 */
#include "StatusItemPresenter.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(StatusItemPresenterTest, SymbolFollowsKeepAwakeAndTextIsOptional)
{
    EXPECT_EQ(StatusItemPresenter::content(std::nullopt, false),
              (StatusItemContent{std::nullopt, QStringLiteral("bolt.ring.closed")}));
    EXPECT_EQ(StatusItemPresenter::content(QStringLiteral("63% 12%"), true),
              (StatusItemContent{QStringLiteral("63% 12%"), QStringLiteral("cup.and.saucer.fill")}));
    EXPECT_EQ(StatusItemPresenter::tooltip(StatusItemPresenter::content(std::nullopt, true)), QStringLiteral("Zelvix"));
    EXPECT_EQ(StatusItemPresenter::tooltip(StatusItemPresenter::content(QStringLiteral("5%"), false)),
              QStringLiteral("Zelvix — 5%"));
}
