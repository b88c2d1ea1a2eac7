// The test-side construction file writer.
#include "io/construction_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "io/construction_reader.h"
#include "io/cp932.h"
#include "model/record_layout.h"

namespace ov::testing {

namespace {

// A text with no CP932 form fails the running test, and its UTF-8 bytes are written unchanged so
// the file is still produced.
std::string Cp932(std::string_view utf8) {
    std::optional<std::string> bytes = EncodeCp932(utf8);
    if (!bytes) ADD_FAILURE() << "not writable in CP932: " << utf8;
    return bytes ? *bytes : std::string(utf8);
}

// The fields of a description as the file writes them: whole numbers as they are, however
// wide, and texts without the checks of the program's writer, so that a test can write what
// the reader must refuse.
void PutMember(FileLines& out, double v) {
    // Because -0.0 == 0 holds, both zeros go out as positive zero.
    out.Number(v == 0 ? 0.0 : v);  // no "-0"
}
void PutMember(FileLines& out, Vec2 v) {
    PutMember(out, v.x);
    PutMember(out, v.y);
}
void PutMember(FileLines& out, int v) {
    out.Whole(v);
}
void PutMember(FileLines& out, const std::string& text) {
    out.Text(Cp932(text));
}
// Name "r" with formula "a+b" gives "r@a+b"; an empty formula gives just "r".
void PutMember(FileLines& out, const std::tuple<const std::string&, const std::string&>& text) {
    const auto& [name, formula] = text;
    PutMember(out, formula.empty() ? name : name + "@" + formula);
}

}  // namespace

std::string FormatNumber(double v) {
    return v == 0 ? "0" : FileNumberText(v);
}

std::string Write(const ConstructionFile& desc) {
    std::string bytes;
    FileLines out(bytes, desc.lineEnd);
    // Puts each argument as a whole number on one line, then ends that line.
    auto line = [&out](auto... wholes) {
        (out.Whole(wholes), ...);
        out.EndLine();
    };
    line(desc.stepCount.value_or(static_cast<int>(desc.steps.size())));
    for (const FileStep& s : desc.steps) {
        out.Text(Cp932(s.code));
        out.EndLine();
    }
    // All input slots of every step come first, then all output slots. Each step gives exactly
    // kSlots lines per list: short lists are padded with a default ObjRef, and entries past kSlots
    // are dropped.
    for (auto slots : {&FileStep::inputs, &FileStep::outputs})
        for (const FileStep& s : desc.steps)
            for (std::size_t k = 0; k < kSlots; ++k) {
                const ObjRef r = k < (s.*slots).size() ? (s.*slots)[k] : ObjRef{};
                line(r.kind, r.index);
            }

    const std::size_t sizes[4] = {desc.numbers.size(), desc.points.size(), desc.lines.size(),
                                  desc.circles.size()};
    // Each count is the override when set and the true size otherwise, so a file can claim more or
    // fewer records than it holds.
    for (int c = 0; c < 4; ++c)
        line(desc.counts[c].value_or(static_cast<int>(sizes[c])));
    for (int v : desc.extraCounts)
        line(v);

    const auto put = [](FileLines& lines, const FieldSpec&, const auto& member) {
        PutMember(lines, member);
        return true;
    };
    for (FileNumber n : desc.numbers) {
        // n is a copy. With text set, the name becomes that text and the formula is emptied, so
        // the text is written without an "@".
        if (n.text) n.name = *n.text, n.formula.clear();
        PutRecord(out, kNumberFields, n, desc.newerVariant, put);
    }
    for (const FilePoint& p : desc.points)
        PutRecord(out, kPointFields, p, desc.newerVariant, put);
    for (const FileLine& l : desc.lines)
        PutRecord(out, kLineFields, l, desc.newerVariant, put);
    for (const FileCircle& c : desc.circles)
        PutRecord(out, kCircleFields, c, desc.newerVariant, put);
    // REV lines and then the trailer come after all records.
    for (int step : desc.rev)
        out.Line("REV=" + std::to_string(step));
    for (const std::string& text : desc.trailer)
        out.Line(text);
    return bytes;
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TempFile::TempFile(std::string_view bytes, std::string_view fileName) {
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is passed as writable data.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a folder from " << pattern;
    folder_ = pattern;
    path_ = (std::filesystem::path(folder_) / fileName).string();
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // constructor returns.
    std::ofstream(path_, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void AddUnreadableFiles(const std::string& folder) {
    const std::string pipe = folder + "/pipe.ovw";
    if (mkfifo(pipe.c_str(), 0600) != 0) ADD_FAILURE() << "cannot create the pipe " << pipe;
    const std::string huge = folder + "/huge.ovw";
    std::ofstream(huge, std::ios::binary).close();
    // Resizing an empty file makes it one byte over the limit without writing its contents.
    std::filesystem::resize_file(huge, kMaxConstructionFileBytes + 1);
}

TempFile::~TempFile() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(folder_, ec);
}

Figure BuildFigure(const ConstructionFile& desc, int capacity) {
    Figure fig;
    ResetFigure(fig, capacity);
    RecordingAlerts alerts;
    // A round trip: the description is written, then read by the program's reader into the reset
    // figure. The figure is returned even after a read error.
    ReadResult r = ReadConstructionBytes(fig, Write(desc), alerts, "built.ovw");
    if (!r.Ok()) ADD_FAILURE() << r.error;
    return fig;
}

}  // namespace ov::testing
