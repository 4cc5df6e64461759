#include "Generator.h"

namespace mkmedia {

void BuildLectures(Context& c, const std::filesystem::path& data) {
  (void)c;
  (void)data;
}

}  // namespace mkmedia
