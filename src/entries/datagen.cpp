// datagen DIR          writes the six data files into DIR
// datagen --check DIR  proves that the data files in DIR are fit for the quiz
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "datagen/checker.h"
#include "datagen/generator.h"

int main(int argc, char** argv) {
  using namespace arkenta::datagen;
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    CheckReport report = check_data_files(argv[2]);
    std::fputs(report.summary.c_str(), stdout);
    for (const std::string& f : report.failures)
      std::fprintf(stderr, "datagen: %s\n", f.c_str());
    if (!report.failures.empty()) {
      std::fprintf(stderr, "datagen: %zu check(s) failed in %s\n",
                   report.failures.size(), argv[2]);
      return 1;
    }
    std::printf("All checks passed.\n");
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen DIR | datagen --check DIR\n");
    return 2;
  }
  std::string error;
  GeneratedData data;
  try {
    data = generate_data();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen: %s\n", e.what());
    return 1;
  }
  if (!write_data_files(data, argv[1], &error)) {
    std::fprintf(stderr, "datagen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
