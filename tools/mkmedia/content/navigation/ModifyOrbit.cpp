#include "Generator.h"

namespace mkmedia {

void BuildModifyOrbit(Context& c, const std::filesystem::path& data) {
  (void)c;
  (void)data;
}

}  // namespace mkmedia
