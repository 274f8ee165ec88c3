/*
 * Keeps a process-wide, mutex-guarded queue of error messages: PostUnloadError appends one, and
 * TakeUnloadErrors returns all queued messages and leaves the queue empty.
 */
#include "rtl/UnloadErrors.h"

#include <mutex>

namespace {
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::vector<String>& Queue() {
  static std::vector<String> q;
  return q;
}
}  // namespace

void PostUnloadError(const String& message) {
  std::lock_guard<std::mutex> guard(Lock());
  Queue().push_back(message);
}

std::vector<String> TakeUnloadErrors() {
  std::lock_guard<std::mutex> guard(Lock());
  std::vector<String> out;
  out.swap(Queue());
  return out;
}
