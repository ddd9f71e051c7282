#include "foundation/memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace odavo {

void KeepFreedBuffersForReuse()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Buffers below 16 MB come from the heap, and up to 32 MB of free memory
    // at its top is kept rather than returned. The program's few threads
    // (Qt's own, the font reader at start) share that one heap: a heap of
    // their own would keep its pages apart from what the windows free.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace odavo
