// The print screen: the title, "Print" (when `lp` is on the PATH), "Save as PNG" with a path field, and
// Cancel. Saving over a file asks first.
#pragma once

#include "app/PrintScreen.h"

app::PrintChoice RunPrintDialog(const app::PrintRequest& request);
