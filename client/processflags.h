#pragma once

// Process-wide state that changes how output and dispatch behave.
namespace ProcessFlags {
// Set once, just before main enters the application's event loop.
inline bool eventLoopRunning = false;
// Set while the interactive shell reads and runs command lines.
inline bool isInteractive = false;
}
