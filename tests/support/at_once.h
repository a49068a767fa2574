// Several programs at once: each a child process running `program` with its
// number (0 to count - 1), which says whether it did its part. The test goes
// on when all have ended. Not on Windows, which has no fork.
#pragma once

#include <functional>

namespace arkenta {

// True when every child ended on its own with success; a child that could
// not be started, failed or was killed makes it false, and says so.
bool run_at_once(int count, const std::function<bool(int)>& program);

}  // namespace arkenta
