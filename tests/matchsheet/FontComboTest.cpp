/*
 * Checks the font list of CFontCombo in three ways: from a hand-made list, from the faces
 * installed on the machine, and in a created combo that fills itself from the event loop. The last
 * two need the Liberation fonts to be installed.
 */
#include "matchsheet/CFontCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(FontCombo, ListsOnlyTrueTypeFacesThatAreNoSymbolFontsSorted) {
    CFontCombo combo;
    combo.FillFontList({
        {QStringLiteral("Zeta Sans"), true, false},
        {QStringLiteral("Wingbats"), true, true},
        {QStringLiteral("Fixed Bitmap"), false, false},
        {QStringLiteral("alpha Serif"), true, false},
        {QStringLiteral("Zeta Sans"), true, false},
    });
    // Five entries leave two: one is a symbol font, one is not TrueType and one is a duplicate.
    // Sorting ignores case, otherwise the lower-case alpha would come after Zeta.
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("alpha Serif"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Zeta Sans"));
    EXPECT_EQ(combo.itemData(1).value<QFont>().family(), QStringLiteral("Zeta Sans"));
    EXPECT_TRUE(combo.IsFilled());
    // Filling again starts from an empty list.
    combo.FillFontList({{QStringLiteral("Liberation Sans"), true, false}});
    EXPECT_EQ(combo.count(), 1);
}

TEST(FontCombo, TheInstalledFacesAreListedButNotTheNamesThatStandForOthers) {
    bool sans = false, alias = false;
    for (const CFontCombo::FontEntry& e : CFontCombo::EnumerateFonts()) {
        if (e.face == QStringLiteral("Liberation Sans")) sans = e.trueType && !e.symbol;
        if (e.face == QStringLiteral("Sans Serif") || e.face == QStringLiteral("Monospace"))
            alias = alias || e.trueType;
    }
    EXPECT_TRUE(sans);
    EXPECT_FALSE(alias);
}

TEST(FontCombo, CreateFillsTheListOnceTheEventLoopRuns) {
    QWidget parent;
    auto* combo = new CFontCombo;
    ASSERT_TRUE(combo->Create(QRect(0, 0, 200, 100), &parent, 1010));
    // Create returns before the list is filled, so code that needs the entries must let events run
    // first.
    EXPECT_FALSE(combo->IsFilled());
    QApplication::processEvents();
    EXPECT_TRUE(combo->IsFilled());
    EXPECT_GE(combo->findText(QStringLiteral("Liberation Mono")), 0);
    EXPECT_EQ(combo->view()->sizeHintForRow(0), CFontCombo::kItemHeight);
}

} // namespace
