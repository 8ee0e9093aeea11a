#pragma once

// The comparisons draw and read back frames through the software renderer by the thousand,
// and its rasteriser threads can stall for good inside the driver. A watchdog, started before
// the first case, ends the program with a message naming the stall once no frame has been
// drawn and compared for two minutes, rather than leaving the entry to its time-out.
void noteFrameCompared();
