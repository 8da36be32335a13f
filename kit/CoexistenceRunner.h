// Runs the coexistence searches of the phase-equilibrium windows off the
// user-interface thread, so that a search of up to 1001 passes never
// freezes the windows.
//
// The searches write no shared state, so several may run at once, each on
// its own thread.  Each has a stop flag that it polls between evaluations
// of the fugacity difference: it is raised when the search's window is
// destroyed, when the window no longer wants the result, and when the
// program ends, which waits for the stopped search to return.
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

// Searches started whose `show` step has not yet run or been dropped.
int pending();

} // namespace CoexistenceRunner
