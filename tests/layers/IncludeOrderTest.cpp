/*
 * Tests the include checker on a small source tree planted in the temporary directory, then on the
 * real checkout. The fixture writes a tree that keeps its own order, and each test adds a file
 * that breaks one rule and compares the message. The last test needs TH_SOURCE_DIR and turns each
 * violation found there into a failure of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/layers/IncludeOrder.h"

namespace fs = std::filesystem;

namespace {

/// A tiny source tree with its own build order: engine (math, core, physics) then game (truck, stage).
class PlantedTree : public ::testing::Test {
protected:
  // The process id keeps checkouts that run their tests at the same time apart.
  fs::path root = fs::temp_directory_path() / ("th_layers_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override {
    // Clears leftovers of an earlier run, and also lets a test call this again midway to get back
    // the untouched tree.
    fs::remove_all(root);
    write("CMakeLists.txt", "add_subdirectory(engine)\nadd_subdirectory(game)\nadd_subdirectory(content)\n");
    write("engine/CMakeLists.txt", "add_subdirectory(math)\nadd_subdirectory(core)\nadd_subdirectory(physics)\n");
    // The comment line checks that the parser passes over text that is not a call.
    write("game/CMakeLists.txt", "# lowest first\nadd_subdirectory(truck)\nadd_subdirectory(stage)\n");
    write("engine/physics/detail/Shapes.h", "#pragma once\n");
    write("engine/physics/Body.cpp", "#include \"engine/physics/detail/Shapes.h\"\n#include \"engine/core/World.h\"\n");
    write("engine/core/World.h", "#pragma once\n#include <vector>\n#include \"engine/math/Vector3.h\"\n");
    // Body.h is not written anywhere in the tree. That does no harm, because the checker judges an
    // include by its path and does not open it.
    write("game/stage/Stage.cpp", "#include \"game/truck/Truck.h\"\n#include \"engine/physics/Body.h\"\n");
    write("content/Scenes.cpp", "#include \"game/stage/Stage.h\"\n#include <nlohmann/json.hpp>\n");
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // checker reads it. An existing file is replaced.
    std::ofstream(root / path) << text;
  }
};

TEST_F(PlantedTree, IncludesDownTheOrderPass) {
  EXPECT_EQ(th::layers::includeViolations(root), std::vector<std::string>{});
}

TEST_F(PlantedTree, NamesTheFileTheLineAndTheRuleOfAnUpwardInclude) {
  write("game/truck/Truck.cpp", "#include \"game/truck/Truck.h\"\n\n#include \"game/stage/Stage.h\"\n");
  EXPECT_EQ(th::layers::includeViolations(root),
            std::vector<std::string>{
                "game/truck/Truck.cpp:3: #include \"game/stage/Stage.h\": game/truck may not include "
                "game/stage, which game/CMakeLists.txt adds after it"});
}

TEST_F(PlantedTree, ReportsEachKindOfViolation) {
  struct Case {
    const char* file;
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"engine/math/Vector3.h", "#include \"engine/core/World.h\"", "engine/math may not include engine/core"},
      {"engine/core/Log.h", "#include <game/truck/Truck.h>", "engine/ may not include game/, a higher layer"},
      {"game/truck/Wheel.cpp", "  #  include \"content/Scenes.h\"", "game/ may not include content/, a higher layer"},
      {"game/truck/Wheel.h", "#include \"engine/physics/detail/Shapes.h\"",
       "only engine/physics/ may include its detail/"},
      {"game/winch/Hook.cpp", "#include \"game/truck/Truck.h\"", "the file is in no folder game/CMakeLists.txt adds"},
      {"game/stage/Zones.cpp", "#include \"game/winch/Hook.h\"", "the included file is in no folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Removes the file planted by the previous case. Otherwise violations would add up and the
    // count of one would fail from the second case on.
    SetUp();
    write(c.file, std::string("#pragma once\n") + c.line + "\n");
    const std::vector<std::string> found = th::layers::includeViolations(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind(std::string(c.file) + ":2: " + c.line + ": ", 0), 0u) << found[0];
    EXPECT_NE(found[0].find(c.why), std::string::npos) << found[0];
  }
}

TEST(IncludeOrder, TheTreeKeepsTheDeclaredOrder) {
  const char* source = std::getenv("TH_SOURCE_DIR");
  // Stops the test here when the variable is unset, since a path must not be built from a null
  // pointer.
  ASSERT_NE(source, nullptr) << "TH_SOURCE_DIR names the checkout; ctest sets it";
  const std::vector<std::string> violations = th::layers::includeViolations(source);
  for (const std::string& v : violations) ADD_FAILURE() << v;
  EXPECT_EQ(violations.size(), 0u);
}

}  // namespace
