#include "Openers.h"

// Not built yet: the procedure opens nothing.
void Open::Thermo3() {}
