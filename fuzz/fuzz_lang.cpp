// The game text table (lang.xml).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzLog.h"
#include "game/story/LangFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const game::LangFile file =
      game::parseLangFile(std::string_view(reinterpret_cast<const char*>(data), size), "lang.xml", fuzz::quietLog());
  // A language missing from the table is skipped; for one that is present, a size above the
  // input's byte count stops the run.
  for (const char* language : {"English", "Chinese"})
    if (const game::LangStrings* strings = file.find(language)) fuzz::require(strings->size() <= size);
  return 0;
}
