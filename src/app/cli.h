// orvanta-cli: load a construction file without a window, act on it, print the figure.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ov {

// Runs the command line (without the program name). Exit status: 0 done, 1 the file could
// not be loaded or an output not written, 2 usage error.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ov
