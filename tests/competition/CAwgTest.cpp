/*
 * Checks that copy construction and assignment of a CAwg carry over its header fields and shots,
 * and that a new one starts with no shots. The objects under copy live on the heap; only the fresh
 * one is on the stack.
 */
#include "competition/CAwg.h"

#include <gtest/gtest.h>
#include <memory>

TEST(CAwg, CopyCopiesEveryFieldAndShot) {
    auto a = std::make_unique<CAwg>();
    a->m_wKopfNr = 3;
    a->m_wAnzahl = 140;
    a->m_wScheibentyp = 2;
    a->m_nNr2 = 1234;
    a->m_nNr = 5678;
    a->m_wFrei = 1;
    for (int i = 0; i < CAwg::kMaxShots; ++i) {
        // Gives each shot its own contents: shot 139 gets value 140, X -139 and Y 278.
        a->m_Schuss[i].SetValue(static_cast<std::uint16_t>(i + 1));
        a->m_Schuss[i].m_nX = -i;
        a->m_Schuss[i].m_nY = 2 * i;
    }
    auto b = std::make_unique<CAwg>(*a);
    EXPECT_EQ(b->m_wKopfNr, 3);
    EXPECT_EQ(b->m_wFrei, 1);
    EXPECT_EQ(b->m_wAnzahl, 140);
    EXPECT_EQ(b->m_wScheibentyp, 2);
    EXPECT_EQ(b->m_nNr, 5678);
    EXPECT_EQ(b->m_nNr2, 1234);
    for (int i = 0; i < CAwg::kMaxShots; ++i)
        EXPECT_EQ(b->m_Schuss[i], a->m_Schuss[i]) << i;
    auto c = std::make_unique<CAwg>();
    *c = *a;
    EXPECT_EQ(c->m_Schuss[139], a->m_Schuss[139]);
    EXPECT_EQ(c->m_nNr, 5678);

    CAwg fresh;
    EXPECT_EQ(fresh.m_wAnzahl, 0);
    EXPECT_EQ(fresh.m_Schuss[139].m_wState, SHOT_EMPTY);
    EXPECT_EQ(WM_SCORING_PACKET, 0x401u);
}
