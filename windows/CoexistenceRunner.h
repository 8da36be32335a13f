// Runs the coexistence searches of the phase-equilibrium windows off the
// user-interface thread, so that a search of up to 1001 passes never
// freezes the windows.
//
// Searches run one at a time in the whole program: each writes the shared
// arrays in which Function_LV leaves the coexisting states, and copies what
// it needs out of them before the next may start.  A search started while
// another runs waits for it on its own thread.  A search cannot be broken
// off: when its window closes it ends unseen, and the program waits for a
// running search when it ends.
#pragma once

#include <functional>

class QObject;

namespace CoexistenceRunner {

// Runs `search` on a worker thread and then `show` on the user-interface
// thread, unless `window` has been destroyed meanwhile.
void start(QObject* window, std::function<void()> search, std::function<void()> show);

// Searches started whose `show` step has not yet run or been dropped.
int pending();

} // namespace CoexistenceRunner
