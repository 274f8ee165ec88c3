/*
 * Keeps a process-wide, mutex-guarded queue of error messages: PostModuleError appends one, and
 * TakeModuleErrors returns all queued messages and leaves the queue empty.
 */
#include "rtl/ModuleErrors.h"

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

void PostModuleError(const String& message) {
  std::lock_guard<std::mutex> guard(Lock());
  Queue().push_back(message);
}

std::vector<String> TakeModuleErrors() {
  std::lock_guard<std::mutex> guard(Lock());
  std::vector<String> out;
  out.swap(Queue());
  return out;
}
