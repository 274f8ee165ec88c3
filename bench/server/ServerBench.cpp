// The private cluster's own speed: a fresh cluster with the demo data, and the generated data set
// at a given scale (default 20; 200 gives the benchmarks' million labels). Runs scripts/db on a
// cluster folder of its own, which it removes afterwards, so the shared cluster is not touched.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

double timedRun(const std::string& command) {
  auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 20;
  const char* root = std::getenv("QUORM_SOURCE_ROOT");
  const std::string db = std::string(root ? root : QUORM_SOURCE_DIR) + "/scripts/db";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorm-bench-pg-" + std::to_string(getpid()));
  const std::string env = "QUORM_PG_DIR='" + dir.string() + "' ";

  const double demo = timedRun(env + db + " start --fresh --demo >/dev/null");
  const double generated = timedRun(env + db + " start --scale " + std::to_string(scale) + " >/dev/null");
  timedRun(env + db + " stop >/dev/null");
  std::filesystem::remove_all(dir);

  // Scale 1 has 5,590 production-order labels; a scale multiplies them.
  std::printf("db_fresh_cluster_with_demo: %.2f s\n", demo);
  std::printf("db_generate_scale_%d: %.2f s\n", scale, generated);
  std::printf("db_generated_labels_per_second: %.0f labels/s\n", 5590.0 * scale / generated);
  return 0;
}
