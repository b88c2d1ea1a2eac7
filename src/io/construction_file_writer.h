// The construction file writer: the figure as the newer variant of the format, CP932 text with
// CR LF line ends, saved so that a failure never costs the file that was there.
#pragma once

#include <string>
#include <string_view>

#include "io/construction_reader.h"
#include "model/figure.h"
#include "model/record_layout.h"

namespace ov {

// Why a figure was not saved; the window words its message from this, the command line prints
// the English error.
enum class WriteReason : unsigned char {
    None,
    TextNotCp932,     // a text holds a character that CP932 cannot write and read back
    TextWithQuote,    // a double quote, which would end the text in the file
    TextWithLineEnd,  // a CR or LF, which would end the line
    TextWithAt,       // "@" in a number's name or formula, which parts the two in the file
    NotFinite,        // a number field holding no finite number
    IsFolder,
    NotRegularFile,  // a device or a pipe is never replaced
    FolderNotFound,
    NoPermission,  // the folder, or the file that is there, may not be written
    NoSpace,       // the disk is full, or the file would pass a size limit
    CannotWrite,   // any other failure of the system
};

struct WriteResult {
    WriteReason reason = WriteReason::None;
    std::string error;      // "<file>: <reason>" in English unless Ok
    std::string fileName;   // the file as the error names it
    ReadPlace place;        // the refused field: "point 3 name", "step 2 code"
    std::string fieldText;  // the refused text as the figure holds it (UTF-8)
    int systemError = 0;    // errno of the failed system call

    bool Ok() const { return reason == WriteReason::None; }
};

// A number as the files write it: the shortest text that reads back as the same double, with
// no zero before the decimal mark and an upper-case exponent: "3", ".5", "-.25", "1.5E-07",
// "-0" for negative zero.
std::string FileNumberText(double v);

// The bytes of the file that stores fig: every section in order, the trailer's REV lines
// included. Refuses a text or a number the format cannot hold, naming its place; bytes is
// complete only when the result is Ok. fileName only names the file in the error.
WriteResult WriteConstructionBytes(const Figure& fig, std::string& bytes,
                                   std::string_view fileName = "untitled");

// Saves fig at path: the bytes go to a new file in the same folder, which is flushed to the
// disk and then renamed over path. On any failure the file at path is as it was, and nothing
// is written at all when the figure holds what the format cannot.
WriteResult WriteConstruction(const Figure& fig, const std::string& path);

// Lines of a construction file as they are built: fields parted by commas, every line ended
// by lineEnd. Texts are given in CP932 and quoted here.
class FileLines {
  public:
    explicit FileLines(std::string& out, std::string_view lineEnd = "\r\n")
        : out_(out), lineEnd_(lineEnd) {}

    void Number(double v) { Put(FileNumberText(v)); }
    void Whole(long v) { Put(std::to_string(v)); }
    void Text(std::string_view cp932);
    // Ends the line; a line without fields is written empty.
    void EndLine();
    // A whole line as it is, such as a trailer line.
    void Line(std::string_view text);

  private:
    void Put(std::string_view field);

    std::string& out_;
    std::string_view lineEnd_;
    bool fieldsOnLine_ = false;
};

// Writes one record by its layout, a file line for each line of the record; put(lines, spec,
// member) writes one field and returns false to stop. A field of the newer variant only is
// left out of an older file. False when put stopped.
template <class Fields, class Rec, class Put>
bool PutRecord(FileLines& lines, const Fields& fields, const Rec& rec, bool newerVariant,
               Put&& put) {
    int line = 0;
    const bool done = ForEachField(fields, rec, [&](const FieldSpec& f, const auto& member) {
        if (f.newerOnly && !newerVariant) return true;
        if (line != 0 && f.line != line) lines.EndLine();
        line = f.line;
        return put(lines, f, member);
    });
    if (done && line != 0) lines.EndLine();
    return done;
}

}  // namespace ov
