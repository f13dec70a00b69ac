// Result: a value or a failure, and never a failure that reports success.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/result.hpp"

namespace eg {
namespace {

Result<std::string> read_name(bool ok) {
    if (!ok) return Failure{Error::ERR_FILE_CANT_READ, "permission denied"};
    return std::string("Dove");
}

TEST(Result, AValueIsASuccessWithNoReason) {
    Result<std::string> r = read_name(true);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(static_cast<bool>(r));
    EXPECT_EQ(*r, "Dove");
    EXPECT_EQ(r->size(), 4u);
    EXPECT_EQ(r.error(), Error::OK);
    EXPECT_TRUE(r.reason().empty());
}

TEST(Result, AFailureKeepsItsCodeAndReason) {
    Result<std::string> r = read_name(false);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(static_cast<bool>(r));
    EXPECT_EQ(r.error(), Error::ERR_FILE_CANT_READ);
    EXPECT_EQ(r.reason(), "permission denied");
    // Handed on to a caller's Result of another type, it stays the same failure.
    Result<int> passed_on = r.failure();
    EXPECT_FALSE(passed_on.ok());
    EXPECT_EQ(passed_on.error(), Error::ERR_FILE_CANT_READ);
    EXPECT_EQ(passed_on.reason(), "permission denied");
}

// A failure made with the OK code by mistake must still read as a failure.
TEST(Result, AFailureBuiltWithTheOkCodeIsStillAFailure) {
    for (Failure f : {Failure{Error::OK, "oops"}, Failure{}}) {
        Result<int> r = f;
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error(), Error::OK);
        EXPECT_EQ(r.error(), Error::FAILED);
        EXPECT_EQ(r.reason(), f.reason);
    }
}

TEST(Result, AMoveOnlyValueMovesOut) {
    Result<std::unique_ptr<int>> r = std::make_unique<int>(7);
    ASSERT_TRUE(r);
    std::unique_ptr<int> taken = std::move(r).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);
}

}  // namespace
}  // namespace eg
