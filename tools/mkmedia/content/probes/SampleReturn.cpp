#include "Generator.h"

namespace mkmedia {

void BuildSampleReturn(Context& c, const std::filesystem::path& data) {
  (void)c;
  (void)data;
}

}  // namespace mkmedia
