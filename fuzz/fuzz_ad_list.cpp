// The button and trigger lists that say which buttons request ads (btnManager.json).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzLog.h"
#include "game/publisher/ADList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::parseADList(std::string_view(reinterpret_cast<const char*>(data), size), fuzz::quietLog());
  return 0;
}
