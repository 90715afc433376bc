// Random bytes, random lengths, count fields that claim anything: the decoders answer without reading
// past the bytes held (each buffer is exactly as large as the bytes held, so ASan builds catch a read
// past it), and a rejected frame leaves the transfer alone.
#include "fixtures/FrameWriter.h"
#include "competition/CAwg.h"
#include "machinelink/FrameDecoder.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

template <typename Decode> void hammer(Decode decode, const QByteArray& good, unsigned seed) {
    std::mt19937 rng(seed);
    auto awg = std::make_unique<CAwg>();
    for (int round = 0; round < 3000; ++round) {
        QByteArray f = good;
        // Cut, extend or scramble.
        const int mode = static_cast<int>(rng() % 3);
        if (mode == 0)
            f.truncate(static_cast<int>(rng() % (good.size() + 1)));
        else if (mode == 1)
            f.append(QByteArray(static_cast<int>(rng() % 64), static_cast<char>(rng())));
        const int flips = static_cast<int>(rng() % 6);
        for (int k = 0; k < flips && !f.isEmpty(); ++k)
            f[static_cast<int>(rng() % f.size())] = static_cast<char>(rng());
        std::vector<unsigned char> buf(f.begin(), f.end());
        awg->m_nNr = 31337;
        const bool ok = decode(buf.empty() ? nullptr : buf.data(), buf.size(), (rng() & 1) != 0, *awg);
        if (!ok) {
            EXPECT_EQ(awg->m_nNr, 31337);
        } else {
            EXPECT_GE(awg->m_wAnzahl, 1);
            EXPECT_LE(awg->m_wAnzahl, 140);
        }
    }
}

} // namespace

TEST(DecoderRobustness, RikaFramesOfAnyShape) {
    fixtures::RikaFrameSpec s;
    s.shots = fixtures::sampleShots(5);
    hammer([](const unsigned char* d, std::size_t n, bool r, CAwg& a) { return DecodeRikaFrame(d, n, r, a); },
           fixtures::rikaFrame(s), 1);
    s.countText = "999";
    hammer([](const unsigned char* d, std::size_t n, bool r, CAwg& a) { return DecodeRikaFrame(d, n, r, a); },
           fixtures::rikaFrame(s), 2);
}

TEST(DecoderRobustness, StandardFramesOfAnyShape) {
    for (bool cr : {false, true}) {
        fixtures::StandardFrameSpec s;
        s.crShifted = cr;
        s.shots = fixtures::sampleShots(5);
        hammer([](const unsigned char* d, std::size_t n, bool r,
                  CAwg& a) { return DecodeStandardFrame(d, n, r, a); },
               fixtures::standardFrame(s), cr ? 3 : 4);
    }
}

TEST(DecoderRobustness, NothingHeld) {
    CAwg a;
    EXPECT_FALSE(DecodeRikaFrame(nullptr, 0, false, a));
    EXPECT_FALSE(DecodeStandardFrame(nullptr, 0, false, a));
    EXPECT_EQ(Frame::RikaShotCount(nullptr, 0), -1);
    EXPECT_EQ(Frame::StandardShift(nullptr, 0), 0);
    EXPECT_EQ(Frame::StandardShotCount(nullptr, 0, 0), -1);
}
