// Runs the coexistence searches of the phase-equilibrium windows off the
// user-interface thread, so that a search of up to 1001 passes never
// freezes the windows.
//
// Searches run one at a time in the whole program: each writes the shared
// arrays in which Function_LV leaves the coexisting states, and copies what
// it needs out of them before the next may start.  A search started while
// another runs waits for it on its own thread.  Each search has a stop flag
// that it polls between evaluations of Function_LV: it is raised when the
// search's window is destroyed, when the window no longer wants the result,
// and when the program ends, which waits for the stopped search to return.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace CoexistenceRunner {

using StopFlag = std::shared_ptr<std::atomic<bool>>;

// Runs `search` on a worker thread and then `show` on the user-interface
// thread, unless `window` has been destroyed meanwhile.  Returns the
// search's stop flag.
StopFlag start(QObject* window, std::function<void(const std::atomic<bool>& stop)> search, std::function<void()> show);

// The same for work that writes no shared state (an isochore table): it
// starts at once, beside any search, and is stopped and dropped the same way.
StopFlag startIndependent(QObject* window, std::function<void(const std::atomic<bool>& stop)> work, std::function<void()> show);

// Searches started whose `show` step has not yet run or been dropped.
int pending();

} // namespace CoexistenceRunner
