/*
 * Forks one child per number, then waits for them in starting order and reports each bad ending as
 * a test failure in the parent.
 */
#include "support/at_once.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace arkenta {

bool run_at_once(int count, const std::function<bool(int)>& program) {
  std::vector<pid_t> children;
  bool all = true;
  for (int c = 0; c < count; ++c) {
    const pid_t child = fork();
    // _exit leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    if (child == 0) _exit(program(c) ? 0 : 1);
    if (child < 0) {
      ADD_FAILURE() << "cannot start program " << c;
      all = false;
      break;
    }
    children.push_back(child);
  }
  for (size_t c = 0; c < children.size(); ++c) {
    int status = 0;
    const bool ended = waitpid(children[c], &status, 0) == children[c];
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ADD_FAILURE() << "program " << c << " did not do its part";
      all = false;
    }
  }
  return all;
}

}  // namespace arkenta
