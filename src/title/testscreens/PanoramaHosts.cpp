// 31800: the panorama viewer (not built yet).
#include "title/testscreens/TestHosts.h"

void RegisterPanoramaTestScreens() {}
