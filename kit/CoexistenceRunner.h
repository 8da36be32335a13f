// Runs the long calculations of the windows off the user-interface thread:
// the coexistence searches of the phase-equilibrium windows (up to 1001
// passes) and long isochore tables, so that none ever freezes the windows.
//
// The calculations write no shared state, so several may run at once, each
// on its own thread.  Each has a stop flag that it polls as it goes (a
// search between evaluations of the fugacity difference): it is raised when
// the calculation's window is destroyed, when the window no longer wants
// the result, and when the program ends, which waits for the stopped
// calculation to return.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace CoexistenceRunner {

using StopFlag = std::shared_ptr<std::atomic<bool>>;

// Runs `search` on a worker thread and then `show` on the user-interface
// thread, unless `window` has been destroyed meanwhile.  Returns the
// calculation's stop flag.
StopFlag start(QObject* window, std::function<void(const std::atomic<bool>& stop)> search, std::function<void()> show);

// Calculations started whose `show` step has not yet run or been dropped.
int pending();

} // namespace CoexistenceRunner
