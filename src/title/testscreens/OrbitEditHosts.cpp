// 31850: the orbit editor view (not built yet).
#include "title/testscreens/TestHosts.h"

void RegisterOrbitEditTestScreens() {}
