// One anchor function per platform library.  Each library defines its own
// (the build adds it); a program refers to them all, through
// requireAllPlatformLibraries(), to have every library present from start-up.
#pragma once

#include "platform/base/qvbase.h"

// Each anchor returns 1.
#define QV_LIBRARY_ANCHOR(library) \
  extern "C" QV_PLATFORM_API int qvLibraryAnchor_##library() { return 1; }
#define QV_DECLARE_LIBRARY_ANCHOR(library) extern "C" int qvLibraryAnchor_##library();
