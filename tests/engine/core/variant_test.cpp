// Variant conversions, equality and the insertion order of dictionaries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/variant.hpp"
#include "engine/core/variant_convert.hpp"
#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::Array;
using eg::Color;
using eg::Dictionary;
using eg::Variant;
using eg::Vector2;

TEST(VariantConversions, Table) {
    EXPECT_EQ(Variant(3).as_float(), 3.0);
    EXPECT_EQ(Variant(3.9).as_int(), 3);
    EXPECT_EQ(Variant(1.0 / 0.0).as_int(), 0);
    // Out of range a plain cast is undefined: the conversions clamp.
    EXPECT_EQ(Variant(1e300).as_int(), INT64_MAX);
    EXPECT_EQ(Variant(-1e300).as_int(), INT64_MIN);
    EXPECT_EQ(Variant(9223372036854775808.0).as_int(), INT64_MAX);
    EXPECT_EQ(Variant(-9223372036854775808.0).as_int(), INT64_MIN);
    EXPECT_EQ(Variant(std::nan("")).as_int(), 0);
    EXPECT_EQ(Variant(Vector2(3e9f, -3e9f)).as_vector2i(), eg::Vector2i(INT32_MAX, INT32_MIN));
    EXPECT_EQ(Variant(Array{Variant(1e12), Variant(-7)}).as_vector2i(), eg::Vector2i(INT32_MAX, -7));
    EXPECT_EQ(eg::VariantConvert<int32_t>::from(Variant(int64_t{1} << 40)), INT32_MAX);
    EXPECT_EQ(eg::VariantConvert<uint8_t>::from(Variant(-1)), 0);
    EXPECT_EQ(eg::VariantConvert<uint64_t>::from(Variant(1e300)), static_cast<uint64_t>(INT64_MAX));
    EXPECT_EQ(Variant(true).as_int(), 1);
    EXPECT_EQ(Variant("x").as_int(), 0);
    EXPECT_TRUE(Variant("x").as_bool());
    EXPECT_FALSE(Variant("").as_bool());
    EXPECT_FALSE(Variant().as_bool());
    EXPECT_EQ(Variant(Array{Variant(1), Variant(2)}).as_vector2(), Vector2(1, 2));
    EXPECT_EQ(Variant(Array{Variant(1), Variant("2")}).as_vector2(), Vector2());
    EXPECT_EQ(Variant("#00ff00").as_color(), Color(0, 1, 0, 1));
    EXPECT_EQ(Variant("#00ff0080").as_color().a, 128 / 255.0f);
    EXPECT_EQ(Variant("nonsense").as_color(), Color());
    EXPECT_EQ(Variant(Array{Variant(1), Variant(0), Variant(0)}).as_color(), Color(1, 0, 0, 1));
    EXPECT_EQ(Variant(Vector2(1.5f, -2.f)).as_vector2i(), eg::Vector2i(1, -2));
    EXPECT_EQ(Variant(7).as_string(), "");
    EXPECT_EQ(Variant(Vector2(272, 536)).to_string(), "(272, 536)");
    EXPECT_EQ(Variant(0.25).to_string(), "0.25");
    EXPECT_EQ(Variant(Array{Variant(1), Variant("a")}).to_string(), "[1, \"a\"]");
}

TEST(VariantEquality, NumbersCompareAcrossIntAndFloat) {
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(1).hash(), Variant(1.0).hash());
    EXPECT_NE(Variant(1), Variant("1"));
    EXPECT_NE(Variant(), Variant(0));
    EXPECT_EQ(Variant(), Variant(nullptr));
}

TEST(VariantCopies, ArraysAreValuesSharedUntilWritten) {
    Variant a(Array{Variant(1)});
    Variant b = a;
    b.array_mut().push_back(Variant(2));
    EXPECT_EQ(a.as_array().size(), 1u);
    EXPECT_EQ(b.as_array().size(), 2u);
    Variant nil;
    nil.dictionary_mut().set("k", 1);
    EXPECT_EQ(nil.type(), Variant::Type::Dictionary);
}

TEST(VariantObjects, AFreedObjectReadsAsNull) {
    auto node = std::make_unique<eg::Node>();
    Variant v(static_cast<eg::Object*>(node.get()));
    EXPECT_EQ(v.as_object(), node.get());
    node.reset();
    EXPECT_EQ(v.as_object(), nullptr);
    EXPECT_EQ(v.to_string(), "<Freed Object>");
}

TEST(DictionaryOrder, KeepsInsertionOrderAcrossUpdatesErasesAndGrowth) {
    // Enough keys to switch on the string index, then updates and erases in the middle.
    Dictionary d;
    std::vector<std::string> expected;
    for (int i = 20; i > 0; --i) {
        d.set("k" + std::to_string(i), i);
        expected.push_back("k" + std::to_string(i));
    }
    d.set("k10", 100);  // an update keeps its place
    EXPECT_TRUE(d.erase("k15"));
    EXPECT_FALSE(d.erase("k15"));
    expected.erase(std::find(expected.begin(), expected.end(), "k15"));
    d["new"] = 1;
    expected.push_back("new");
    d.set(5, "int key");  // a non-text key mixes in
    std::vector<std::string> keys;
    for (const auto& [k, v] : d)
        if (k.type() == Variant::Type::String) keys.push_back(k.as_string());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(d.get("k10"), Variant(100));
    EXPECT_EQ(d.get("k1"), Variant(1));
    EXPECT_EQ(d.get(5), Variant("int key"));
    EXPECT_EQ(d.get(5.0), Variant("int key"));
    EXPECT_EQ(d.get("missing", Variant(-1)), Variant(-1));
    EXPECT_EQ(d.keys().back(), Variant(5));
    // Equality does not depend on order.
    Dictionary a{{"x", 1}, {"y", 2}}, b{{"y", 2}, {"x", 1}};
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace eg_test

// Big maps are indexed: lookups, overwrites, erasures and a key of another type must all behave
// exactly as in a small map, with insertion order kept.
TEST(DictionaryIndex, BigMapsBehaveLikeSmallOnes) {
    eg::Dictionary d;
    for (int i = 0; i < 200; ++i) d.set(std::to_string(i), i);
    ASSERT_EQ(d.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(d.get(std::to_string(i)).as_int(), i);
    EXPECT_FALSE(d.has("200"));
    EXPECT_FALSE(d.has(5));  // an int never equals a text key

    d.set("7", "seven");  // overwrite keeps the place
    EXPECT_EQ(d.keys()[7].as_string(), "7");
    EXPECT_EQ(d.get("7").as_string(), "seven");

    EXPECT_TRUE(d.erase("0"));
    EXPECT_EQ(d.size(), 199u);
    EXPECT_EQ(d.keys()[0].as_string(), "1");
    EXPECT_EQ(d.get("199").as_int(), 199);

    d.set(42, "int key");  // mixed keys fall back to a plain search
    EXPECT_EQ(d.get(42).as_string(), "int key");
    EXPECT_EQ(d.get("42").as_int(), 42);
    eg::Dictionary copy = d;
    EXPECT_EQ(copy.get("150").as_int(), 150);
    EXPECT_TRUE(copy == d);
}

// A map reserved for many entries is indexed from the start: with few entries, repeated keys,
// a key of another type and erasures it answers as a map grown one entry at a time.
TEST(DictionaryIndex, AReservedMapBehavesLikeAGrownOne) {
    for (size_t count : {size_t{3}, size_t{40}}) {
        eg::Dictionary reserved, grown;
        reserved.reserve(100);
        for (size_t i = 0; i < count; ++i) {
            for (eg::Dictionary* d : {&reserved, &grown}) {
                d->set("k" + std::to_string(i % 30), static_cast<int64_t>(i));  // from 30 on, keys repeat
            }
        }
        EXPECT_EQ(reserved.entries(), grown.entries()) << count;
        EXPECT_EQ(reserved.get("k2"), grown.get("k2")) << count;
        EXPECT_FALSE(reserved.has("k30")) << count;
        for (eg::Dictionary* d : {&reserved, &grown}) {
            d->set(7, "int key");
            d->erase("k1");
        }
        EXPECT_EQ(reserved.entries(), grown.entries()) << count;
        EXPECT_EQ(reserved.get(7).as_string(), "int key") << count;
        EXPECT_EQ(reserved.get("k0"), grown.get("k0")) << count;
    }
}
