// Every input that ever made a reader crash or hang, every committed seed and
// the generator's fresh seeds run through the fuzz targets' bodies in every
// build, so a fixed fault stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/game_files.h"
#include "fuzz_targets.h"
#include "seed_corpus.h"

namespace {

// Builds a name-to-body map from the fuzz_targets table. If a name appears twice, operator[] keeps
// the body listed last.
std::map<std::string, FuzzBody> bodies() {
  size_t count = 0;
  const FuzzTarget* targets = fuzz_targets(count);
  std::map<std::string, FuzzBody> out;
  for (size_t i = 0; i < count; ++i) out[std::string(targets[i].name)] = targets[i].body;
  return out;
}

// Runs each file under root/<target>/ through the body named by its subdirectory and returns how
// many ran. A missing root gives 0, and plain files directly under root are skipped. An unknown
// subdirectory or an unreadable file fails the test, but the loop goes on with the rest.
size_t replay_directory(const std::string& root) {
  size_t replayed = 0;
  if (!std::filesystem::is_directory(root)) return 0;
  auto known = bodies();
  for (const auto& target_dir : std::filesystem::directory_iterator(root)) {
    if (!target_dir.is_directory()) continue;
    std::string name = target_dir.path().filename().string();
    auto it = known.find(name);
    EXPECT_NE(it, known.end()) << "inputs for an unknown target: " << name;
    if (it == known.end()) continue;
    for (const auto& file : std::filesystem::directory_iterator(target_dir.path())) {
      MaybeBytes bytes = read_whole_file(file.path().c_str());
      EXPECT_TRUE(bytes) << file.path();
      if (!bytes) continue;
      SCOPED_TRACE(file.path().string());
      it->second(bytes->data(), bytes->size());
      ++replayed;
    }
  }
  return replayed;
}

TEST(FuzzReplay, KeptFindingsAndCommittedSeeds) {
  // The kept findings may be absent, so their count is not checked; the committed corpus must hold
  // at least one input.
  replay_directory(TEST_DATA_DIR "/fuzz");
  EXPECT_GT(replay_directory(FUZZ_CORPUS_DIR), 0u);
}

TEST(FuzzReplay, FreshSeedsOfEveryTarget) {
  auto known = bodies();
  std::map<std::string, int> seen;
  for (const auto& [name, bytes] : fuzz_seeds()) {
    ASSERT_TRUE(known.count(name)) << name;
    known[name](bytes.data(), bytes.size());
    ++seen[name];
  }
  // seen[name] inserts 0 for a target that got no fresh seed, so the check fails for exactly that
  // target.
  for (const auto& [name, body] : known) EXPECT_GT(seen[name], 0) << "no seed for " << name;
}

TEST(FuzzReplay, EmptyAndTinyInputs) {
  for (const auto& [name, body] : bodies()) {
    SCOPED_TRACE(name);
    // A null pointer with size 0 and a single 0xFF byte are the smallest inputs every body must
    // take without crashing.
    body(nullptr, 0);
    const uint8_t one[1] = {0xFF};
    body(one, 1);
  }
}

}  // namespace
