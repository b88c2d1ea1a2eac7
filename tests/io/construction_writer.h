// Construction files from a readable description, so fixtures are code: the program's record
// layout and number texts, CR LF line ends, quoted CP932 texts, either variant, REV lines, and
// values the program would never write, for files the reader must refuse.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/construction_file_writer.h"
#include "model/figure.h"

namespace ov::testing {

// Whole-number fields are int so that a test can write values no 16-bit field holds.
struct FileStep {
    std::string code{};
    std::vector<ObjRef> inputs{};  // up to five; missing slots are written as {0, 0}
    std::vector<ObjRef> outputs{};
};

struct FileNumber {
    double value = 0;
    int chk = -1;
    std::string name{};
    std::string formula{};              // written as name@formula when not empty
    int attr = 0;                       // written only in the newer variant
    std::optional<std::string> text{};  // written instead of name and formula when set
};

struct FilePoint {
    double x = 0, y = 0;
    int color = 7;
    int locusColor = 0;
    int chk = -1;
    int attr1 = 0;
    int attr2 = 0;
    int bindKind = 0;
    int bindIndex = 0;
    double param = 0;
    std::string name{};
};

struct FileLine {
    Vec2 p1{}, p2{};
    int chk = -1;
    int lineKind = 0;
    Vec2 dir{};
    int color = 7;
    int locusColor = 0;
    std::string name{};
};

struct FileCircle {
    Vec2 center{};
    double radius = 0;
    int chk = -1;
    int color = 7;
    int locusColor = 0;
    std::string name{};
};

struct ConstructionFile {
    std::vector<FileStep> steps{};
    std::vector<FileNumber> numbers{};
    std::vector<FilePoint> points{};
    std::vector<FileLine> lines{};
    std::vector<FileCircle> circles{};
    std::vector<int> rev{};              // written as "REV=k" lines
    std::vector<std::string> trailer{};  // further trailer lines, written as they are
    bool newerVariant = true;            // numbers carry their attr line
    std::string lineEnd = "\r\n";
    // Written instead of the true sizes when set, for files that lie about them.
    std::optional<int> stepCount{};
    std::array<std::optional<int>, 4> counts{};
    std::array<int, 7> extraCounts{};  // Counts(4) to Counts(10)
};

// A number as the files write it: "3", ".5", "-.25", "1.5E-07"; zero without its sign.
std::string FormatNumber(double v);

// The bytes of the file desc describes. Texts are UTF-8 here and CP932 in the file.
std::string Write(const ConstructionFile& desc);

// The bytes of the file at path; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& path);

// A file in a folder of its own, removed with it.
class TempFile {
  public:
    explicit TempFile(std::string_view bytes, std::string_view fileName = "figure.ovw");
    explicit TempFile(const ConstructionFile& desc, std::string_view fileName = "figure.ovw")
        : TempFile(Write(desc), fileName) {}
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
    std::string path_;
};

// Puts beside the files of a folder the two that no read should take: a pipe "pipe.ovw", and
// "huge.ovw", a sparse file one byte over the size limit.
void AddUnreadableFiles(const std::string& folder);

// The figure desc describes, read back through the reader into a figure of the given
// capacity; a read error fails the running test.
Figure BuildFigure(const ConstructionFile& desc, int capacity = kDefaultCapacity);

}  // namespace ov::testing
