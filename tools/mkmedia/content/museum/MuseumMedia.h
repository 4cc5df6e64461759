// The museum's movies: the close views the craft film steps through, and the pages' own movies.
#pragma once

#include <string>

#include "Generator.h"
#include "content/museum/Craft.h"

namespace mkmedia::museum {

// 640 x 480, one still a second: six views 60 degrees apart, then the craft's captioned steps, over the
// console the film's buttons sit on.
void CloseViewMovie(Context& ctx, const std::string& path, const Craft& craft, bool multiprobe);
// One close-view still (what the movie holds at second k).
std::vector<uint32_t> CloseViewFrame(const Craft& craft, bool multiprobe, int k);

enum class PageMovieKind { kTurning, kFlyby };
// A page's movie: Voyager 2 turning, or its flyby of Neptune drawn from the real texture.
void PageMovie(Context& ctx, const std::string& path, PageMovieKind kind, int w, int h);

}  // namespace mkmedia::museum
