// The console control events as the system delivers them: the system's own
// handler list on Windows, none on Linux.  Free of the stand-in's Windows
// types (see loaderBackend.h).
#pragma once

namespace nQVWIN000Backend {

// Installs the one handler that runs beforeEnding for every event that
// ends a console program and then lets the system's default handler end
// it; false when there is none to install.
bool installConsoleEndingHandler(void (*beforeEnding)());

}  // namespace nQVWIN000Backend
