#include <gtest/gtest.h>

#include "movie/engine.h"

namespace {

TEST(Engine, LoadsOnceAndCountsUses) {
  const int inits = movie::EngineInitCount();
  ASSERT_EQ(movie::LoadEngine(), movie::kLoadOk);
  EXPECT_EQ(movie::LoadEngine(), movie::kLoadOk);
  EXPECT_EQ(movie::EngineUseCount(), 2);
  EXPECT_EQ(movie::EngineInitCount(), inits + 1);
  EXPECT_EQ(movie::EnterMovies(), 0);
  EXPECT_TRUE(movie::EngineEntered());
  movie::ExitMovies();
  movie::ReleaseEngine();
  movie::ReleaseEngine();
  EXPECT_EQ(movie::EngineUseCount(), 0);
  EXPECT_EQ(movie::EngineTermCount(), 1);
}

TEST(Engine, SimulatedFailuresForStartUpTests) {
  movie::SimulateEngineFailure(movie::kLoadMissing);
  EXPECT_EQ(movie::LoadEngine(), movie::kLoadMissing);
  movie::SimulateEngineFailure(movie::kLoadCorrupt);
  EXPECT_EQ(movie::LoadEngine(), movie::kLoadCorrupt);
  movie::SimulateEngineFailure(movie::kLoadOk, -1);
  EXPECT_EQ(movie::LoadEngine(), movie::kLoadOk);
  EXPECT_EQ(movie::EnterMovies(), -1);
  movie::SimulateEngineFailure(movie::kLoadOk);
  movie::ReleaseEngine();
  EXPECT_EQ(movie::EngineUseCount(), 0);
}

}  // namespace
