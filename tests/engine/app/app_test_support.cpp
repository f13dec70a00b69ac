/*
 * Supplies Probe's class registration once for the tests sharing its header.
 */
#include <gtest/gtest.h>

#include "app_test_support.hpp"

namespace eg_test {
EG_REGISTER_CLASS(Probe) {}
}  // namespace eg_test
