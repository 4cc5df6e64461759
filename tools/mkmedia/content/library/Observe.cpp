#include "Generator.h"

namespace mkmedia {

void BuildObserve(Context& c, const std::filesystem::path& data) {
  (void)c;
  (void)data;
}

}  // namespace mkmedia
