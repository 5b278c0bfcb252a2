// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/ThreadAffinity.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Names the offending call on stderr and flushes before aborting, since abort need not flush open
// streams.
void ThreadAffinity::Fail(const char* what) {
    std::fprintf(stderr, "spotfive: %s called from a thread other than the main thread\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
