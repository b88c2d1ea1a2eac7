// The test-side construction file writer.
#include "io/construction_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/construction_reader.h"
#include "io/cp932.h"

namespace ov::testing {

namespace {

std::string Quoted(std::string_view utf8) {
    std::optional<std::string> bytes = EncodeCp932(utf8);
    if (!bytes) ADD_FAILURE() << "not writable in CP932: " << utf8;
    std::string out(1, '"');
    out += bytes ? std::string_view(*bytes) : utf8;
    out += '"';
    return out;
}

class Lines {
  public:
    explicit Lines(std::string_view eol) : eol_(eol) {}
    void Add(const std::string& line) { out_ += line + eol_; }
    void Add(double a, double b) { Add(FormatNumber(a) + "," + FormatNumber(b)); }
    void Add(Vec2 v) { Add(v.x, v.y); }
    void AddInt(int v) { Add(std::to_string(v)); }
    void AddInts(int a, int b) { Add(std::to_string(a) + "," + std::to_string(b)); }
    std::string Take() { return std::move(out_); }

  private:
    std::string eol_;
    std::string out_;
};

}  // namespace

std::string FormatNumber(double v) {
    if (v == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    // No zero before the decimal mark, an upper-case exponent with two digits at least.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    std::size_t e = s.find('e');
    if (e != std::string::npos) {
        s[e] = 'E';
        std::size_t digits = s.size() - (e + 2);
        if (digits < 2) s.insert(e + 2, 2 - digits, '0');
    }
    return s;
}

std::string Write(const ConstructionFile& desc) {
    Lines out(desc.lineEnd);
    out.AddInt(desc.stepCount.value_or(static_cast<int>(desc.steps.size())));
    for (const FileStep& s : desc.steps)
        out.Add(Quoted(s.code));
    auto slots = [&out](const std::vector<ObjRef>& refs) {
        for (std::size_t k = 0; k < kSlots; ++k) {
            ObjRef r = k < refs.size() ? refs[k] : ObjRef{};
            out.AddInts(r.kind, r.index);
        }
    };
    for (const FileStep& s : desc.steps)
        slots(s.inputs);
    for (const FileStep& s : desc.steps)
        slots(s.outputs);

    const std::size_t sizes[4] = {desc.numbers.size(), desc.points.size(), desc.lines.size(),
                                  desc.circles.size()};
    for (int c = 0; c < 4; ++c)
        out.AddInt(desc.counts[c].value_or(static_cast<int>(sizes[c])));
    for (int v : desc.extraCounts)
        out.AddInt(v);

    for (const FileNumber& n : desc.numbers) {
        std::string text = n.text.value_or(n.formula.empty() ? n.name : n.name + "@" + n.formula);
        out.Add(FormatNumber(n.value) + "," + std::to_string(n.chk) + "," + Quoted(text));
        if (desc.newerVariant) out.AddInt(n.attr);
    }
    for (const FilePoint& p : desc.points) {
        out.Add(p.x, p.y);
        out.AddInt(p.color);
        out.AddInt(p.locusColor);
        out.AddInt(p.chk);
        out.AddInt(p.attr1);
        out.AddInt(p.attr2);
        out.AddInts(p.bindKind, p.bindIndex);
        out.Add(FormatNumber(p.param));
        out.Add(Quoted(p.name));
    }
    for (const FileLine& l : desc.lines) {
        out.Add(l.p1);
        out.Add(l.p2);
        out.AddInt(l.chk);
        out.AddInt(l.lineKind);
        out.Add(l.dir);
        out.AddInt(l.color);
        out.AddInt(l.locusColor);
        out.Add(Quoted(l.name));
    }
    for (const FileCircle& c : desc.circles) {
        out.Add(c.center);
        out.Add(FormatNumber(c.radius));
        out.AddInt(c.chk);
        out.AddInt(c.color);
        out.AddInt(c.locusColor);
        out.Add(Quoted(c.name));
    }
    for (int step : desc.rev)
        out.Add("REV=" + std::to_string(step));
    for (const std::string& line : desc.trailer)
        out.Add(line);
    return out.Take();
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TempFile::TempFile(std::string_view bytes, std::string_view fileName) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a folder from " << pattern;
    folder_ = pattern;
    path_ = (std::filesystem::path(folder_) / fileName).string();
    std::ofstream(path_, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void AddUnreadableFiles(const std::string& folder) {
    const std::string pipe = folder + "/pipe.ovw";
    if (mkfifo(pipe.c_str(), 0600) != 0) ADD_FAILURE() << "cannot create the pipe " << pipe;
    const std::string huge = folder + "/huge.ovw";
    std::ofstream(huge, std::ios::binary).close();
    std::filesystem::resize_file(huge, kMaxConstructionFileBytes + 1);
}

TempFile::~TempFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

Figure BuildFigure(const ConstructionFile& desc, int capacity) {
    Figure fig;
    ResetFigure(fig, capacity);
    RecordingAlerts alerts;
    ReadResult r = ReadConstructionBytes(fig, Write(desc), alerts, "built.ovw");
    if (!r.Ok()) ADD_FAILURE() << r.error;
    return fig;
}

}  // namespace ov::testing
