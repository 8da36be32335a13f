// Library code run while the application starts (Qt's own start-up among it)
// leaves the upper halves of the AVX registers in use.  As long as they stay
// so, every SSE instruction of the numerical core pays for the mixed state:
// the solvers run about five times slower.  A thread inherits the state from
// the thread that creates it.  Clearing it once per thread ends that.
#pragma once

void cleanVectorState();
