// Start-up, the main loop's caller and shut-down. Returns the exit status.
#pragma once

namespace arkenta {

int program_main(int argc, char** argv);

}  // namespace arkenta
