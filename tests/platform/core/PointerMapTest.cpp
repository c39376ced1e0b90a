#include "platform/core/PointerMap.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace qy {
namespace {

// Random inserts, overwrites and erases over a small set of addresses (so chains of
// neighbouring entries form, wrap around the end of the table and are cut by erases), checked
// after every step against the standard map. Addresses step by 8 and by 4096 so that both
// dense and page-aligned keys, which hash close together, are covered.
TEST(PointerMapTest, AgreesWithAStandardMapThroughInsertsAndErases) {
    for (std::uintptr_t step : {std::uintptr_t{8}, std::uintptr_t{4096}}) {
        std::vector<const void*> keys;
        for (std::uintptr_t i = 1; i <= 300; ++i)
            keys.push_back(reinterpret_cast<const void*>(i * step));
        PointerMap<int> map;
        std::unordered_map<const void*, int> expected;
        std::mt19937 random(7);
        for (int n = 0; n < 4000; ++n) {
            const void* key = keys[random() % keys.size()];
            const int value = static_cast<int>(random() % 1000);
            switch (random() % 4) {
                case 0:
                    EXPECT_EQ(map.Insert(key, value), expected.emplace(key, value).second);
                    break;
                case 1:
                    map.Assign(key, value);
                    expected[key] = value;
                    break;
                default:
                    EXPECT_EQ(map.Erase(key), expected.erase(key) == 1);
                    break;
            }
            ASSERT_EQ(map.size(), expected.size()) << "step " << n;
            for (const void* k : keys) {
                auto it = expected.find(k);
                const int* found = map.Find(k);
                ASSERT_EQ(found != nullptr, it != expected.end()) << "step " << n;
                if (found) {
                    ASSERT_EQ(*found, it->second) << "step " << n;
                }
            }
        }
    }
}

TEST(PointerMapTest, TheNullAddressIsNeverFound) {
    PointerMap<int> map;
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_FALSE(map.Erase(nullptr));
    EXPECT_FALSE(map.Insert(nullptr, 1));
    EXPECT_EQ(map.size(), 0u);
    int a = 0;
    map.Insert(&a, 1);
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_EQ(map.size(), 1u);
}

}  // namespace
}  // namespace qy
