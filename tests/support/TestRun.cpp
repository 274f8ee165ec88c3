/*
 * RunTests copies and stable-sorts by stage the list that AroundTestRun fills, then runs every
 * start and the tests, and unwinds the finishes in reverse order. The list is a function-local
 * static, so registrations from namespace-scope constants in other units find it built.
 */
#include "TestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace quorm_test {
namespace {
struct Around {
  TestStage stage;
  TestStart start;
  TestFinish finish;
};
std::vector<Around>& Registered() {
  static std::vector<Around> all;
  return all;
}
}  // namespace

bool AroundTestRun(TestStage stage, TestStart start, TestFinish finish) {
  Registered().push_back({stage, std::move(start), std::move(finish)});
  return true;
}

int RunTests(int& argc, char** argv) {
  std::vector<Around> all = Registered();
  std::stable_sort(all.begin(), all.end(), [](const Around& a, const Around& b) { return a.stage < b.stage; });
  size_t started = 0;
  int rc = 1;
  try {
    for (; started < all.size(); ++started)
      if (all[started].start) all[started].start(argc, argv);
    rc = RUN_ALL_TESTS();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "The test run could not be set up: %s\n", e.what());
  }
  // Only starts that returned are counted, so a start that throws gets no finish; rc stays 1 in
  // that case.
  while (started-- > 0)
    if (all[started].finish) all[started].finish();
  return rc;
}

}  // namespace quorm_test
