// Decoding a full 140-shot frame of each protocol into a transfer, and recomputing a 140-shot result.
#include "competition/CErgebnis.h"
#include "fixtures/FrameWriter.h"
#include "competition/CAwg.h"
#include "machinelink/FrameDecoder.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The frame and the transfer are made once ahead of the loop, so the timing holds neither building
// nor allocating; each iteration decodes over what the last one left in the same transfer.
void BM_DecodeRikaFrame140(benchmark::State& state) {
    fixtures::RikaFrameSpec spec;
    spec.number = "12345678";
    spec.typeCode = "LG";
    spec.shots = fixtures::sampleShots(140);
    const QByteArray frame = fixtures::rikaFrame(spec);
    const auto* data = reinterpret_cast<const unsigned char*>(frame.constData());
    const auto size = static_cast<std::size_t>(frame.size());
    auto awg = std::make_unique<CAwg>();
    for (auto _ : state) {
        const bool ok = DecodeRikaFrame(data, size, true, *awg);
        benchmark::DoNotOptimize(ok);
        // Makes the compiler assume that memory is read here, so the stores into the transfer
        // can't be dropped as unused work.
        benchmark::ClobberMemory();
    }
    // One more decode after the timing checks the outcome, so that a rejected frame ends as an
    // error and not as a speed.
    if (!DecodeRikaFrame(data, size, true, *awg)) state.SkipWithError("frame not accepted");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 140);
}
BENCHMARK(BM_DecodeRikaFrame140);

void BM_DecodeStandardFrame140(benchmark::State& state) {
    fixtures::StandardFrameSpec spec;
    spec.number = "12345678";
    spec.number2 = "12345678";
    spec.typeCode = "LG";
    spec.shots = fixtures::sampleShots(140);
    spec.crShifted = state.range(0) != 0;
    const QByteArray frame = fixtures::standardFrame(spec);
    const auto* data = reinterpret_cast<const unsigned char*>(frame.constData());
    const auto size = static_cast<std::size_t>(frame.size());
    auto awg = std::make_unique<CAwg>();
    for (auto _ : state) {
        const bool ok = DecodeStandardFrame(data, size, true, *awg);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    if (!DecodeStandardFrame(data, size, true, *awg)) state.SkipWithError("frame not accepted");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 140);
}
// Runs twice, reported as crShifted:0 and crShifted:1; state.range(0) turns the argument into the
// false or true of the frame spec.
BENCHMARK(BM_DecodeStandardFrame140)->Arg(0)->Arg(1)->ArgName("crShifted");

void BM_RecomputeResult140(benchmark::State& state) {
    fixtures::RikaFrameSpec spec;
    spec.number = "1";
    spec.shots = fixtures::sampleShots(140);
    auto awg = std::make_unique<CAwg>();
    // Decoded once as set-up; on failure the return comes before the shots are copied, so nothing
    // is measured on a transfer that wasn't accepted.
    if (!DecodeRikaFrame(fixtures::rikaFrame(spec), false, *awg)) {
        state.SkipWithError("frame not accepted");
        return;
    }
    auto result = std::make_unique<CErgebnis>();
    result->SetShotCount(140);
    for (int i = 0; i < 140; ++i)
        result->SetShot(i, awg->m_Schuss[i]);
    for (auto _ : state) {
        result->Recompute();
        // The shots don't change between iterations, so the total doesn't either; DoNotOptimize
        // keeps it counted as used each time.
        benchmark::DoNotOptimize(result->m_nTotal);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 140);
}
BENCHMARK(BM_RecomputeResult140);

} // namespace

BENCHMARK_MAIN();
