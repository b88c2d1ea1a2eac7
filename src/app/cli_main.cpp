// orvanta-cli: loads a construction file without a window and prints the computed figure.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return ov::RunCli(args, std::cout, std::cerr);
}
