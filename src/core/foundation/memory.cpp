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
}

}  // namespace odavo
