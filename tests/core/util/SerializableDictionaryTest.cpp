/*
 * Checks that a dictionary built from parallel key and value arrays can be searched by key and
 * iterated.
 */
#include "core/util/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using orrivex::core::util::SerializableDictionary;

namespace {
enum class Sound { Tap, Merge, Coin };
}

TEST(SerializableDictionary, FillsFromParallelArraysAndLooksUpByKey) {
    // Tap occurs twice and the later value wins, leaving two entries. The fourth value has no key
    // and is ignored.
    const std::array<Sound, 3> keys{Sound::Tap, Sound::Merge, Sound::Tap};
    const std::array<std::string, 4> values{"tap1", "merge", "tap2", "surplus"};
    SerializableDictionary<Sound, std::string> clips(keys, values);

    EXPECT_EQ(clips.size(), 2u);
    ASSERT_NE(clips.Find(Sound::Tap), nullptr);
    EXPECT_EQ(*clips.Find(Sound::Tap), "tap2");
    EXPECT_EQ(clips.Find(Sound::Coin), nullptr);
    EXPECT_EQ(clips.Get(Sound::Coin, "none"), "none");
    EXPECT_TRUE(clips.Contains(Sound::Merge));

    int pairs = 0;
    for (const auto& [k, v] : clips) pairs += !v.empty();
    EXPECT_EQ(pairs, 2);
}
