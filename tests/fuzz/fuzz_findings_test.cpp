// Every input the fuzzers once failed on, run again through what the fuzz target does.
#include <gtest/gtest.h>

#include <filesystem>

#include "exercise.h"

namespace ov {
namespace {

TEST(FuzzFindings, EveryKeptInputLoadsAndIsDraggedWithoutFailing) {
    const std::filesystem::path folder = ORVANTA_TEST_DATA "/regressions";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        fuzzing::ExerciseFile(entry.path().string());
    }
    // The examples go through the same hands, so the exercise itself stays tested.
    for (const auto& entry : std::filesystem::directory_iterator(ORVANTA_EXAMPLES)) {
        SCOPED_TRACE(entry.path().filename().string());
        fuzzing::ExerciseFile(entry.path().string());
    }
}

}  // namespace
}  // namespace ov
