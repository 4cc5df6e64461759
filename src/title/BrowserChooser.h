// "Point your Internet Browser": asks for the browser's path when neither a chosen browser nor the
// desktop's handler can open the internet document.
#pragma once

#include <optional>
#include <string>

// The path typed (Windows-1252 as the field holds it), or nothing for Cancel.
std::optional<std::string> RunBrowserChooser();
