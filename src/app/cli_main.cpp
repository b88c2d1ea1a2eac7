// orvanta-cli: loads a construction file without a window and prints the computed figure.
#include <cstdio>

int main() {
    std::puts("orvanta-cli");
    return 0;
}
