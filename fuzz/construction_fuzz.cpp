// libFuzzer target: any bytes as a construction file, loaded through the load command, then
// everything a teacher's hand can do with the figure.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One file per process, rewritten for every input: the load reads it as the window would.
    static const std::string path = "/tmp/orvanta-fuzz-" + std::to_string(getpid()) + ".ovw";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ov::fuzzing::ExerciseFile(path);
    return 0;
}
