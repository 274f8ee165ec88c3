// The one main() of every test executable; what an executable needs around its run it registers
// with AroundTestRun (TestRun.h).
#include <gtest/gtest.h>

#include "TestRun.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return quorm_test::RunTests(argc, argv);
}
