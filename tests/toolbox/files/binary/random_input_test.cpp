// Every byte walker over 100 000 random inputs (fixed seed): none crashes or
// runs for ever, the head search finds what a plain search finds, and the
// dump has the length of its lines. The inputs are short and drawn mostly
// from the bytes the heads, tails and separators are made of, so matches,
// near matches and cut records are common.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "binary_exercise.h"

namespace {

TEST(RandomInputs, EveryWalkerEndsAndAgreesWithAPlainSearch) {
    tess::OutputFile sink;
    ASSERT_TRUE(sink.create("/dev/null"));
    std::mt19937 random(38);
    const uint8_t kCommon[] = {0xAA, 0xBB, 0x00, 0x0D, 0x0A, 0x2C, 0x24, 0xFF, 0xFE, 0xEF, 0xE4, 0x80};
    std::vector<uint8_t> input;
    for (int run = 0; run < 100000; ++run) {
        input.resize(random() % 48);
        for (uint8_t& b : input)
            b = random() % 4 == 0 ? static_cast<uint8_t>(random()) : kCommon[random() % sizeof kCommon];
        binary_exercise::run(input.data(), input.size(), sink);
    }
    EXPECT_TRUE(sink.close());
}

}  // namespace
