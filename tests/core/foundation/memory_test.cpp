// Freed large buffers stay with the process: reading the same files again
// does not fault in fresh pages.
#include "foundation/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace odavo {
namespace {

[[maybe_unused]] long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Twelve buffers of a month file of trips, written and released.
[[maybe_unused]] void UseTwelveLargeBuffers()
{
    constexpr std::size_t kSize = 150 * 856;
    std::unique_ptr<char[]> buffers[12];
    for (auto& buffer : buffers) {
        buffer.reset(new char[kSize]);
        std::memset(buffer.get(), 1, kSize);
    }
}

TEST(Memory, ReleasedLargeBuffersAreReusedWithoutFreshPages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer has its own allocator";
#else
    KeepFreedBuffersForReuse();
    UseTwelveLargeBuffers();
    const long before = MinorFaults();
    for (int round = 0; round < 5; ++round)
        UseTwelveLargeBuffers();
    // Fresh pages would cost about 450 faults a round.
    EXPECT_LT(MinorFaults() - before, 100);
#endif
}

}  // namespace
}  // namespace odavo
