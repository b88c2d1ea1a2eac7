// The construction file reader: step table, counts and object tables from a CP932 text file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/figure.h"
#include "platform/alerts.h"

namespace ov {

struct ReadResult {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Ok;
    std::string error;          // "<file>: <reason>" unless Ok
    bool newerVariant = false;  // Ok: the numbers carried their attr line

    bool Ok() const { return status == Status::Ok; }
};

// Larger files are refused unread; a real figure takes a few kilobytes.
constexpr std::size_t kMaxConstructionFileBytes = std::size_t{64} << 20;

// Fills fig, which the caller has reset, from the file at path. Beeps once for every read
// error, including the failed first attempt that makes an older-variant file load. On
// failure fig is left as it was; a missing file gives NotFound.
ReadResult ReadConstruction(Figure& fig, const std::string& path, Alerts& alerts);

// The same from bytes in memory; fileName only names the file in the error.
ReadResult ReadConstructionBytes(Figure& fig, std::string_view bytes, Alerts& alerts,
                                 std::string_view fileName);

// Reads into a freshly reset figure of fig's capacity (30 when fig was never reset) and
// takes it over when the file was read completely. A missing file gives fig the fresh,
// empty figure; any other failure leaves fig untouched.
ReadResult LoadConstructionInto(Figure& fig, const std::string& path, Alerts& alerts);

}  // namespace ov
