// The construction file reader: step table, counts and object tables from a CP932 text file,
// or a UTF-8 one that starts with the byte-order mark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/figure.h"
#include "model/record_layout.h"
#include "platform/alerts.h"

namespace ov {

// Why a file was refused; the window words its message from this, the command line prints
// the English error.
enum class ReadReason : unsigned char {
    None,
    NotFound,        // the file does not exist
    FolderNotFound,  // nor does the folder it is said to be in
    IsFolder,
    NotRegularFile,  // a pipe or a device
    CannotOpen,
    CannotRead,
    TooLarge,  // beyond kMaxConstructionFileBytes
    NotReset,  // the caller did not reset the figure
    EndsEarly,
    NotANumber,
    NumberOutOfRange,  // too large or too small for a number
    NotInt16,          // a whole-number field beyond -32768 to 32767
    NotAKind,          // an object kind other than 0 to 3
    IndexOutsideTable,
    NegativeCount,
    CountOverCapacity,  // more steps or objects than the tables hold
    UnclosedQuote,
    TextAfterQuote,
    NotCp932,
    NotUtf8,      // a text of a file marked as UTF-8
    NoCp932Form,  // a character of a UTF-8 file that a CP932 file could not hold
};

// The section of the file a field belongs to.
enum class ReadSection : unsigned char {
    None,
    StepCount,
    StepCode,
    StepInput,
    StepOutput,
    Count,
    Number,
    Point,
    Line,
    Circle,
};

// A field within its record.
using ReadField = RecordField;

// Where a field sits: "point 3 bindIndex" is {Point, 3, 0, BindIndex}; "step 2 input 4 kind"
// is {StepInput, 2, 4, Kind}; "count 5" is {Count, 5}.
struct ReadPlace {
    ReadSection section = ReadSection::None;
    int index = 0;  // step, count entry or object number
    int slot = 0;   // step slot 1 to 5
    ReadField field = ReadField::None;
};

// The English name of a place, as the error text gives it.
std::string PlaceName(const ReadPlace& place);

struct ReadResult {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Ok;
    ReadReason reason = ReadReason::None;
    std::string error;      // "<file>: <reason>" in English unless Ok
    std::string fileName;   // the file as the error names it
    ReadPlace place;        // the refused field, for reasons about one field
    std::string fieldText;  // that field as written: UTF-8, control characters as "?", cut short
    int value = 0;          // the refused kind, index or count
    int low = 0;            // the range it had to lie in
    int high = 0;
    int line = 0;               // the line of the file the field starts on, from 1; 0 when none
    bool newerVariant = false;  // Ok: the numbers carried their attr line

    bool Ok() const { return status == Status::Ok; }
};

// Where the fields of a read file lie, for pointing a teacher at the lines behind a figure.
struct FieldAt {
    ReadPlace place;
    int line = 0;      // from 1
    std::string text;  // as written; texts decoded to UTF-8, before any cut to their width
};
struct RevLineAt {
    double step = 0;  // the step the line names, rounded; it may name none
    int line = 0;
};
struct FileLayout {
    std::vector<FieldAt> fields;  // in file order, every field of sections 1 to 9
    std::vector<RevLineAt> revLines;
    bool utf8 = false;  // the file starts with the UTF-8 byte-order mark
};

// Larger files are refused unread; a real figure takes a few kilobytes.
constexpr std::size_t kMaxConstructionFileBytes = std::size_t{64} << 20;

// Fills fig, which the caller has reset, from the file at path. Beeps once for every read
// error, including the failed first attempt that makes an older-variant file load. On
// failure fig is left as it was; a missing file gives NotFound. Bytes that start with the
// UTF-8 byte-order mark are UTF-8, any others CP932. A layout, when given, receives where
// the fields of a complete read lie.
ReadResult ReadConstruction(Figure& fig, const std::string& path, Alerts& alerts,
                            FileLayout* layout = nullptr);

// The same from bytes in memory; fileName only names the file in the error.
ReadResult ReadConstructionBytes(Figure& fig, std::string_view bytes, Alerts& alerts,
                                 std::string_view fileName, FileLayout* layout = nullptr);

// Reads into a freshly reset figure of fig's capacity (30 when fig was never reset) and
// takes it over when the file was read completely. A missing file gives fig the fresh,
// empty figure; any other failure leaves fig untouched.
ReadResult LoadConstructionInto(Figure& fig, const std::string& path, Alerts& alerts);

}  // namespace ov
