#include "Generator.h"

namespace mkmedia {

void BuildMuseum(Context& c, const std::filesystem::path& data) {
  (void)c;
  (void)data;
}

}  // namespace mkmedia
