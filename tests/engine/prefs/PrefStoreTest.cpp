/*
 * Tests PrefStore, a typed key-value store kept in prefs.dat with a backup of the previous save
 * beside it. Each fixture test works in its own temporary folder and judges the store by three
 * things: the values read back, the files left on disk, and the log lines. Persistence is checked
 * by opening a second store on the same folder. The later tests damage the files, block the save,
 * or kill a saving process, and then expect the newest whole generation back. The last test covers
 * the choice of the default data folder from the environment.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace th {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Finds the damaged files the store has moved out of the way, by the marker in their names.
// Directory order is unspecified, so callers must not rely on the order of the result.
std::vector<fs::path> setAsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// An empty fragment is found in every line, so passing "" counts all lines of that level.
int linesWith(const Log& log, LogLevel level, std::string_view fragment) {
  int n = 0;
  for (const auto& line : log.lines()) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

// Floats are compared by their bits because == calls -0 and 0 equal and a NaN unequal to itself.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the real folder name
    // is known only after the call.
    std::string pattern = (fs::temp_directory_path() / "th-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Not created here: the store has to make it on opening.
    folder_ = root_ / "data";
    // Keeps the expected errors out of the test output; the lines can still be read through
    // log_.lines().
    log_.setSink([](const LogLine&) {});
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload does not throw on a failed removal, so cleanup cannot raise an
    // exception of its own.
    fs::remove_all(root_, ec);
  }

  fs::path mainFile() const { return folder_ / "prefs.dat"; }
  fs::path backupFile() const { return folder_ / "prefs.dat.bak"; }

  // Two saves, so prefs.dat holds {200, "new"} and its backup {100, "old"}.
  void saveTwoGenerations() {
    PrefStore store(folder_, log_);
    store.setInt("Coins", 100);
    store.setString("Name", "old");
    ASSERT_TRUE(store.save());
    store.setInt("Coins", 200);
    store.setString("Name", "new");
    ASSERT_TRUE(store.save());
  }

  fs::path root_;
  fs::path folder_;
  Log log_;
};

TEST_F(PrefStoreTest, SaveAndReloadKeepEveryTypeExactly) {
  const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
  // The edge cases are negative zero, a value so small that it is stored as a denormal, the
  // largest finite value, infinity, and a NaN with payload bits that must survive as well.
  const std::vector<float> floats = {0.f,
                                     -0.f,
                                     3.14159265f,
                                     -1e-45f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity(),
                                     std::bit_cast<float>(0x7fc01234u)};
  // The string with embedded nuls is built with its length, 11, since a plain literal would end at
  // the first nul. Line breaks and bytes that are not valid UTF-8 must also come back unchanged.
  const std::vector<std::string> strings = {"",
                                            "plain",
                                            "two\nlines\r\n",
                                            std::string("nul\0inside\0", 11),
                                            "\xff\xfe\x80 bytes",
                                            "\xe4\xb8\xad\xe6\x96\x87",
                                            std::string(100000, 'x')};
  const std::string nulKey("k\0ey", 4);
  {
    PrefStore store(folder_, log_);
    for (size_t i = 0; i < ints.size(); ++i) store.setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
      store.setString("s" + std::to_string(i), strings[i]);
    store.setInt("Level", 1);
    store.setInt("level", 2);
    store.setString(nulKey, "odd key");
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.dirty());
  }
  PrefStore loaded(folder_, log_);
  // The three extra keys are Level, level and the one containing a nul.
  EXPECT_EQ(loaded.size(), ints.size() + floats.size() + strings.size() + 3);
  EXPECT_FALSE(loaded.dirty());
  // The defaults passed here differ from the stored values, so a lost key cannot pass for a loaded
  // one.
  for (size_t i = 0; i < ints.size(); ++i)
    EXPECT_EQ(loaded.getInt("i" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(bits(loaded.getFloat("f" + std::to_string(i), 7.f)), bits(floats[i])) << i;
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(loaded.getString("s" + std::to_string(i), "?"), strings[i]) << i;
  }
  EXPECT_EQ(loaded.getInt("Level"), 1);
  EXPECT_EQ(loaded.getInt("level"), 2);
  EXPECT_EQ(loaded.getString(nulKey), "odd key");
  // The key with a nul inside was not cut short to "k".
  EXPECT_FALSE(loaded.hasKey("k"));
  EXPECT_EQ(linesWith(log_, LogLevel::Error, ""), 0);
}

TEST_F(PrefStoreTest, AbsentKeysReadTheirDefaults) {
  PrefStore store(folder_, log_);
  store.setInt("Level1", 0);
  EXPECT_EQ(store.getInt("Stage"), 0);
  EXPECT_EQ(store.getInt("Stage", 3), 3);
  EXPECT_EQ(bits(store.getFloat("PPX")), bits(0.f));
  EXPECT_EQ(store.getFloat("PPX", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("Name"), "");
  EXPECT_EQ(store.getString("Name", "Driver"), "Driver");
  EXPECT_TRUE(store.hasKey("Level1"));
  EXPECT_FALSE(store.hasKey("level1"));
  EXPECT_FALSE(store.hasKey("Stage"));
  EXPECT_EQ(linesWith(log_, LogLevel::Error, ""), 0);
}

TEST_F(PrefStoreTest, ReadingAnotherTypeReturnsTheDefaultAndLogsTheKey) {
  enum class Type { Int, Float, String };
  const Type all[] = {Type::Int, Type::Float, Type::String};
  for (Type held : all) {
    for (Type asked : all) {
      if (held == asked) continue;
      PrefStore store(root_ / "mismatch", log_);
      // Cleared on each pass so that the single expected error belongs to this pair of types
      // alone.
      log_.clear();
      switch (held) {
        case Type::Int: store.setInt("Key", 5); break;
        case Type::Float: store.setFloat("Key", 5.5f); break;
        case Type::String: store.setString("Key", "five"); break;
      }
      switch (asked) {
        case Type::Int: EXPECT_EQ(store.getInt("Key", -9), -9); break;
        case Type::Float: EXPECT_EQ(store.getFloat("Key", -9.f), -9.f); break;
        case Type::String: EXPECT_EQ(store.getString("Key", "dflt"), "dflt"); break;
      }
      // One failed read logs one error naming the key, and the key itself stays in the store.
      EXPECT_EQ(linesWith(log_, LogLevel::Error, "\"Key\""), 1)
          << static_cast<int>(held) << " read as " << static_cast<int>(asked);
      EXPECT_TRUE(store.hasKey("Key"));
    }
  }
}

TEST_F(PrefStoreTest, WritingAnotherTypeReplacesTheKey) {
  PrefStore store(folder_, log_);
  store.setString("Qlty", "high");
  // The last write decides the type. The change is allowed but leaves a warning, unlike a read of
  // the wrong type, which is an error.
  store.setInt("Qlty", 2);
  EXPECT_EQ(store.getInt("Qlty"), 2);
  EXPECT_EQ(linesWith(log_, LogLevel::Warning, "\"Qlty\""), 1);
}

TEST_F(PrefStoreTest, DirtyFollowsRealChangesOnly) {
  PrefStore store(folder_, log_);
  EXPECT_FALSE(store.dirty());
  // Deleting an absent key, or clearing an empty store, changes nothing and so leaves nothing to
  // save.
  store.deleteKey("absent");
  store.deleteAll();
  EXPECT_FALSE(store.dirty());
  store.setFloat("PPX", 1.f);
  EXPECT_TRUE(store.dirty());
  ASSERT_TRUE(store.save());
  // Writing the value already held does not mark the store dirty.
  store.setFloat("PPX", 1.f);
  EXPECT_FALSE(store.dirty());
  store.setFloat("PPX", -0.f);
  store.setFloat("PPY", 0.f);
  ASSERT_TRUE(store.save());
  // The saved value is -0. A comparison with == would see no change here and the new sign would
  // never be saved.
  store.setFloat("PPX", 0.f);
  EXPECT_TRUE(store.dirty()) << "-0 and 0 are different stored values";
}

TEST_F(PrefStoreTest, DeletionsArePersisted) {
  {
    PrefStore store(folder_, log_);
    store.setInt("PPX", 1);
    store.setInt("CheckPoint", 1);
    store.setString("Name", "n");
    ASSERT_TRUE(store.save());
    // Deleted after a first save, so the key is already in the file and the second save has to
    // take it out.
    store.deleteKey("CheckPoint");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save());
  }
  {
    PrefStore store(folder_, log_);
    EXPECT_FALSE(store.hasKey("CheckPoint"));
    EXPECT_TRUE(store.hasKey("PPX"));
    EXPECT_EQ(store.getString("Name"), "n");
    store.deleteAll();
    EXPECT_EQ(store.size(), 0u);
    ASSERT_TRUE(store.save());
  }
  PrefStore store(folder_, log_);
  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(store.hasKey("PPX"));
}

TEST_F(PrefStoreTest, MissingFileIsAnEmptyStoreAndTheFolderIsCreated) {
  // Both levels are missing, so the parent has to be created too.
  const fs::path nested = root_ / "a" / "b";
  PrefStore store(nested, log_);
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(store.file(), nested / "prefs.dat");
  EXPECT_EQ(linesWith(log_, LogLevel::Error, ""), 0);
  EXPECT_EQ(linesWith(log_, LogLevel::Warning, ""), 0);
  // A first start is normal: it is logged as information, not as a warning or error.
  EXPECT_EQ(linesWith(log_, LogLevel::Info, "prefs.dat"), 1);
  // Opening a store writes no file; only a save does.
  EXPECT_TRUE(fs::is_empty(nested));
}

TEST_F(PrefStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
  {
    PrefStore store(folder_, log_);
    store.setInt("Coins", 100);
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(fs::exists(backupFile())) << "nothing to back up before the first save";
  }
  saveTwoGenerations();
  const fs::path copy = root_ / "copy";
  fs::create_directories(copy);
  // The backup is copied under the main file's name into a folder of its own. That makes the store
  // load it directly and shows that it is a complete prefs file.
  fs::copy_file(backupFile(), copy / "prefs.dat");
  PrefStore previous(copy, log_);
  EXPECT_EQ(previous.getInt("Coins"), 100);
  EXPECT_EQ(previous.getString("Name"), "old");
  // Anything other than the main file and its backup, such as a leftover temporary file, fails
  // here.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().extension(), entry.path().filename() == "prefs.dat" ? ".dat" : ".bak");
  }
}

TEST_F(PrefStoreTest, BadMainFileFallsBackToTheBackupAndIsSetAside) {
  // The damage functions get the good file's bytes and return what to put in its place. They
  // capture nothing, so the lambdas convert to plain function pointers.
  struct Case {
    const char* name;
    std::optional<std::string> (*damage)(std::string good);  // nothing: delete the file
  };
  // The version line takes 19 bytes with its line break, so the cut at 22 leaves three bytes after
  // it. The garbage comes from a fixed seed and is therefore the same bytes on every run.
  const Case cases[] = {
      {"truncated",
       [](std::string g) -> std::optional<std::string> { return g.substr(0, g.size() / 2); }},
      {"cut after header",  // past the version line, short of the count and checksum
       [](std::string g) -> std::optional<std::string> { return g.substr(0, 22); }},
      {"last byte lost",
       [](std::string g) -> std::optional<std::string> {
         g.pop_back();
         return g;
       }},
      {"empty", [](std::string) -> std::optional<std::string> { return std::string(); }},
      {"garbage",
       [](std::string) -> std::optional<std::string> {
         std::mt19937 rng(7);
         std::string bytes(600, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         return bytes;
       }},
      {"one flipped byte",
       [](std::string g) -> std::optional<std::string> {
         g[g.size() - 12] ^= 0x20;  // inside the last value, before the 8-byte checksum
         return g;
       }},
      {"newer version",
       [](std::string g) -> std::optional<std::string> {
         g[g.find('\n') - 1] = '9';
         return g;
       }},
      {"deleted", [](std::string) -> std::optional<std::string> { return std::nullopt; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so files set aside by an earlier case are not
    // counted.
    fs::remove_all(folder_);
    saveTwoGenerations();
    const std::optional<std::string> bad = c.damage(readBytes(mainFile()));
    if (bad) {
      writeBytes(mainFile(), *bad);
    } else {
      fs::remove(mainFile());
    }
    // Drops the lines from making the two generations; what is counted below comes from the
    // recovery.
    log_.clear();

    PrefStore store(folder_, log_);
    EXPECT_EQ(store.getInt("Coins"), 100);
    EXPECT_EQ(store.getString("Name"), "old");
    // The recovered values are not yet in the main file, so the store counts as changed and the
    // next save writes them there.
    EXPECT_TRUE(store.dirty());
    const std::vector<fs::path> aside = setAsideFiles(folder_);
    if (bad) {
      ASSERT_EQ(aside.size(), 1u);
      // The damaged file is moved and not rewritten: its bytes are still the ones put there.
      EXPECT_EQ(readBytes(aside[0]), *bad);
      // The errors must name both the damaged file and the place it was moved to.
      EXPECT_EQ(linesWith(log_, LogLevel::Error, mainFile().string() + " ("), 1);
      EXPECT_EQ(linesWith(log_, LogLevel::Error, aside[0].string()), 1);
    } else {
      EXPECT_TRUE(aside.empty());
      // A missing main file is not damage: nothing is set aside, and the only sign is the warning
      // about using the backup.
      EXPECT_EQ(linesWith(log_, LogLevel::Error, ""), 0);
    }
    EXPECT_EQ(linesWith(log_, LogLevel::Warning, "backup"), 1);

    ASSERT_TRUE(store.save());
    // After one save the folder is sound again. The next opening reads the main file, is not dirty
    // and sets nothing more aside.
    PrefStore again(folder_, log_);
    EXPECT_EQ(again.getInt("Coins"), 100);
    EXPECT_FALSE(again.dirty());
    EXPECT_EQ(setAsideFiles(folder_).size(), aside.size());
  }
}

TEST_F(PrefStoreTest, BadFileAndBadBackupStartEmptyAndKeepBoth) {
  saveTwoGenerations();
  writeBytes(mainFile(), "not prefs");
  // The backup has a valid version line but no valid content after it, while the main file fails
  // at the very start.
  writeBytes(backupFile(), "timberhaul-prefs 1\nshort");
  log_.clear();
  PrefStore store(folder_, log_);
  EXPECT_EQ(store.size(), 0u);
  const std::vector<fs::path> aside = setAsideFiles(folder_);
  ASSERT_EQ(aside.size(), 2u);
  // Different contents show that the two files did not overwrite each other when they were moved.
  EXPECT_NE(readBytes(aside[0]), readBytes(aside[1]));
  EXPECT_EQ(linesWith(log_, LogLevel::Error, "moved it to"), 2);
  EXPECT_EQ(linesWith(log_, LogLevel::Warning, "starting empty"), 1);
}

TEST_F(PrefStoreTest, RepeatedDamageNeverOverwritesASetAsideFile) {
  const std::string first = "first bad file";
  const std::string second = "second bad file";
  fs::create_directories(folder_);
  // There is no backup in this test. Each short-lived store is opened just to make it set the
  // current bad file aside.
  writeBytes(mainFile(), first);
  { PrefStore store(folder_, log_); }
  writeBytes(mainFile(), second);
  { PrefStore store(folder_, log_); }
  std::vector<std::string> kept;
  for (const auto& path : setAsideFiles(folder_)) kept.push_back(readBytes(path));
  // Sorted because the folder may list the two files in either order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{first, second}));
}

TEST_F(PrefStoreTest, FailedSaveReportsAndKeepsTheLastGoodFile) {
  saveTwoGenerations();
  PrefStore store(folder_, log_);
  store.setInt("Coins", 300);
  // A folder where the temporary file goes makes the write fail, even for root.
  fs::create_directory(folder_ / "prefs.dat.tmp");
  log_.clear();
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(linesWith(log_, LogLevel::Error, "prefs.dat.tmp"), 1);
  // A separate store reads what is on disk. It still finds 200, while the first store holds 300 as
  // an unsaved change.
  EXPECT_EQ(PrefStore(folder_, log_).getInt("Coins"), 200);

  fs::remove(folder_ / "prefs.dat.tmp");
  // The failed save lost nothing in memory, so once the way is clear the same store can save
  // without setting the value again.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(PrefStore(folder_, log_).getInt("Coins"), 300);
}

TEST_F(PrefStoreTest, UnusableFolderIsReportedAndSaveFails) {
  // A regular file stands where the folder should be, so the folder cannot be made. The store
  // still works in memory, and only saving fails.
  writeBytes(root_ / "file", "x");
  PrefStore store(root_ / "file", log_);
  EXPECT_EQ(linesWith(log_, LogLevel::Error, "cannot create folder"), 1);
  store.setInt("Coins", 1);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(store.getInt("Coins"), 1);
}

// A child saves ever newer complete generations; the parent watches the folder and kills the
// child a few microseconds after a save starts touching it. The survivor must find one whole
// generation, no older than the last save that returned.
constexpr int kKillKeys = 300;
// With 300 keys this comes to over 1.2 MB of strings per save, which makes the writing long enough
// for a kill to land inside it.
constexpr std::size_t kKillStringBytes = 4096;
// Lets the child end by itself if the kill never reaches it.
constexpr int kMaxChildSaves = 1000;
constexpr auto kSaveStartTimeout = std::chrono::seconds(10);

// The letter changes with the generation and repeats after 26, so 0 and 26 both give 'a'; the
// numbers stored beside the strings tell those apart. The key's own number at the end reveals
// strings stored under the wrong key.
std::string killValue(int generation, const std::string& n) {
  return std::string(kKillStringBytes, static_cast<char>('a' + generation % 26)) + n;
}

void writeGeneration(PrefStore& store, int generation) {
  for (int i = 0; i < kKillKeys; ++i) {
    const std::string n = std::to_string(i);
    store.setInt("n" + n, generation);
    store.setString("s" + n, killValue(generation, n));
  }
  store.setInt("generation", generation);
}

// Two entries per index plus the generation key make 601. One value from another generation is
// enough to fail, which is how a mixed file would show.
void expectWholeGeneration(const PrefStore& store, int generation) {
  ASSERT_EQ(store.size(), 2u * kKillKeys + 1u);
  for (int i = 0; i < kKillKeys; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(store.getInt("n" + n, -1), generation) << "key n" << n;
    ASSERT_EQ(store.getString("s" + n), killValue(generation, n)) << "key s" << n;
  }
}

// What a save can change in the folder: the names in it, and the main file's identity and size.
struct FolderState {
  std::vector<std::string> names;
  // Putting a new file in place of the old one changes the inode even when the size stays the
  // same.
  ino_t mainInode = 0;
  // Stays -1 when there is no main file, a size no real file has.
  off_t mainSize = -1;
  bool operator==(const FolderState&) const = default;
};

// Lists the folder while another process is changing it, so errors end the walk without throwing.
// The names are sorted so that a mere change in listing order does not look like a change in the
// folder.
FolderState folderState(const fs::path& folder) {
  FolderState state;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    state.names.push_back(it->path().filename().string());
  }
  std::sort(state.names.begin(), state.names.end());
  struct stat st {};
  if (::stat((folder / "prefs.dat").c_str(), &st) == 0) {
    state.mainInode = st.st_ino;
    state.mainSize = st.st_size;
  }
  return state;
}

TEST_F(PrefStoreTest, SaveKilledAtAnyMomentLeavesOneWholeGeneration) {
  int generation = 0;
  {
    PrefStore store(folder_, log_);
    writeGeneration(store, generation);
    ASSERT_TRUE(store.save());
  }
  // Counted from the first change seen in the folder; the spread lets the kill fall at different
  // stages of a save.
  const int delaysMicros[] = {0, 5, 20, 50, 100, 200, 400, 800, 1500, 3000, 6000};
  for (int delay : delaysMicros) {
    SCOPED_TRACE("kill " + std::to_string(delay) + " us after the save began");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Each round goes on from the generation the previous survivor held.
    const int base = generation;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit. Returning would run the rest of the test in a second
    // process, and its TearDown would delete the folder the parent is working in.
    if (child == 0) {
      close(pipeFds[0]);
      Log quiet;
      quiet.setSink([](const LogLine&) {});
      PrefStore store(folder_, quiet);
      // The first report, the unchanged base, says loading is over and saving begins.
      for (int g = base; g < base + kMaxChildSaves; ++g) {
        if (g != base) {
          writeGeneration(store, g);
          if (!store.save()) _exit(2);
        }
        // Sent only after save has returned. A write this small to a pipe is atomic, so the parent
        // never reads half a number.
        if (write(pipeFds[1], &g, sizeof g) != sizeof g) _exit(3);
      }
      _exit(0);
    }
    // Without this the parent would hold a write end itself, and the draining loop below would
    // wait forever instead of reaching end of file.
    close(pipeFds[1]);
    int lastSaved = -1;
    // Waits until the child has loaded its store. If the child died first, the read returns 0 and
    // the test stops here.
    ASSERT_EQ(read(pipeFds[0], &lastSaved, sizeof lastSaved), sizeof lastSaved);
    const FolderState before = folderState(folder_);
    const auto deadline = std::chrono::steady_clock::now() + kSaveStartTimeout;
    // Polls without sleeping so that the delay starts close to the first change. The deadline
    // keeps a child that never saves from hanging the test.
    while (folderState(folder_) == before && std::chrono::steady_clock::now() < deadline) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Being killed is the usual end, and finishing every save with status 0 is also accepted.
    // Status 2 means a failed save and 3 a failed report.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "child failed to save, status " << status;
    // Reads the reports still in the pipe; the last one is the newest save known to have returned.
    for (int g = 0; read(pipeFds[0], &g, sizeof g) == sizeof g;) lastSaved = g;
    close(pipeFds[0]);

    log_.clear();
    PrefStore survivor(folder_, log_);
    generation = survivor.getInt("generation", -1);
    // The child can die after a save took effect but before it was reported, so one generation
    // more than the last report is also right.
    EXPECT_TRUE(generation == lastSaved || generation == lastSaved + 1)
        << "found " << generation << ", last completed save " << lastSaved;
    expectWholeGeneration(survivor, generation);
    // A file set aside would mean that the kill had left a damaged one behind.
    EXPECT_TRUE(setAsideFiles(folder_).empty());
    EXPECT_EQ(linesWith(log_, LogLevel::Error, ""), 0);
  }
}

TEST(DefaultDataFolder, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME is treated like an unset one and the folder under HOME is
  // used.
  const Case cases[] = {
      {"/xdg/data", "/xdg/data/timberhaul"},
      {nullptr, "/home/player/.local/share/timberhaul"},
      {"", "/home/player/.local/share/timberhaul"},
      {"relative/data", "/home/player/.local/share/timberhaul"},
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied before the first setenv, since changing the environment may invalidate the pointers
  // from getenv.
  const std::optional<std::string> savedXdg =
      oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
  const std::optional<std::string> savedHome =
      oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
  setenv("HOME", "/home/player", 1);
  for (const Case& c : cases) {
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(defaultDataFolder(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  // A variable that was unset before is unset again, not left empty, so later tests in this
  // process see the original environment.
  if (savedXdg)
    setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (savedHome)
    setenv("HOME", savedHome->c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace th
