#pragma once

namespace odavo {

// Lets freed memory of large buffers stay with the process for the next use.
// Record files are read whole, a month file of trips is over 100 KB and a
// list of a year keeps twelve of them; by default the C library maps each
// such buffer separately and hands it back to the system on release, so every
// rebuild of a list pays for fresh zeroed pages again. Called once at start.
void KeepFreedBuffersForReuse();

}  // namespace odavo
