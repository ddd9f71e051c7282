#include "foundation/memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace odavo {

void KeepFreedBuffersForReuse()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Buffers below 16 MB come from the heap, and up to 32 MB of free memory
    // at its top is kept rather than returned.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
#if defined(M_ARENA_MAX)
    // One heap for every thread: what a helper thread frees (the reading of
    // the font configuration at start) serves the program's next buffers
    // instead of staying behind in a heap of that thread's own.
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace odavo
