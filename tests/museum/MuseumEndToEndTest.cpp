#include "MuseumHarness.h"
