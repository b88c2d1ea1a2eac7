// Reading construction files. Sections 1 to 9 are one stream of fields, each ended by a
// comma or a line end; the trailer is read line by line for its REV lines. Every count and
// index is checked against the tables before it is used, so no file reaches outside them.
#include "io/construction_reader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "io/cp932.h"
#include "io/fields.h"
#include "model/numeric.h"

namespace ov {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Length of the longest prefix of s in the file's number notation: optional "-", digits
// with or without a decimal mark (".5" and "5." included), optional exponent.
std::size_t NumberPrefix(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && IsDigit(s[j]))
            ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

// The value of a text in number notation; nothing when it overflows or underflows.
std::optional<double> ToDouble(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool FitsInt16(double r) {
    return r >= -32768 && r <= 32767;
}

// A field text shown in an error: printable ASCII only, cut short.
std::string Shown(std::string_view s) {
    constexpr std::size_t kMax = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < kMax; ++i) {
        char c = s[i];
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    if (s.size() > kMax) out += "...";
    return out + "\"";
}

const char* KindWord(int k) {
    static constexpr const char* kWords[] = {"numbers", "points", "lines", "circles"};
    return kWords[k];
}

// Where a field belongs, for the error text: "point 3 bindIndex", "step 2 input 4 kind".
struct Where {
    const char* table = nullptr;  // "step", "number", ... or nullptr for a header field
    int index = 0;
    const char* field = nullptr;
    int slot = 0;                // step slot, 0 for none
    const char* part = nullptr;  // "kind" or "index" of a step slot
};

std::string Describe(const Where& w) {
    std::string s;
    auto add = [&s](std::string_view word) {
        if (!s.empty()) s += ' ';
        s += word;
    };
    if (w.table) add(std::string(w.table) + " " + std::to_string(w.index));
    if (w.field) add(w.field);
    if (w.slot) add(std::to_string(w.slot));
    if (w.part) add(w.part);
    return s;
}

// One pass over the bytes with or without the attr line of numbers. Writes into fig as it
// goes; the caller throws the figure away when the pass fails.
class Attempt {
  public:
    Attempt(Figure& fig, std::string_view bytes, bool numbersHaveAttr)
        : fig_(fig), data_(bytes), withAttr_(numbersHaveAttr) {}

    bool Run() {
        if (!ReadTables()) return false;
        ReadTrailer();
        return true;
    }

    const std::string& Error() const { return error_; }
    std::size_t ErrorPos() const { return errorPos_; }

  private:
    struct Field {
        std::string_view text;
        bool quoted = false;
    };

    bool Fail(std::string reason) {
        error_ = std::move(reason);
        errorPos_ = fieldStart_;
        return false;
    }
    bool Fail(const Where& w, std::string_view reason) {
        return Fail(Describe(w) + ": " + std::string(reason));
    }

    void SkipBlanks() {
        while (pos_ < data_.size() && IsBlank(data_[pos_]))
            ++pos_;
    }
    // Consumes one line end: CR LF, LF or a lone CR.
    void SkipLineEnd() {
        if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
    // Consumes the comma or line end that ends a field; the end of the file ends it too.
    bool EndField(const Where& w) {
        if (pos_ >= data_.size()) return true;
        if (data_[pos_] == ',') {
            ++pos_;
            return true;
        }
        if (IsLineEnd(data_[pos_])) {
            SkipLineEnd();
            return true;
        }
        return Fail(w, "unexpected characters after the closing quote");
    }

    bool Next(Field& f, const Where& w) {
        fieldStart_ = pos_;
        SkipBlanks();
        if (pos_ >= data_.size()) {
            fieldStart_ = data_.size();
            return Fail("the file ends before the figure is complete");
        }
        if (data_[pos_] == '"') {
            std::size_t open = pos_ + 1;
            std::size_t close = open;
            while (close < data_.size() && data_[close] != '"' && !IsLineEnd(data_[close]))
                ++close;
            if (close >= data_.size() || data_[close] != '"')
                return Fail(w, "text without its closing quote");
            f = {data_.substr(open, close - open), true};
            pos_ = close + 1;
            SkipBlanks();
            return EndField(w);
        }
        std::size_t end = pos_;
        while (end < data_.size() && data_[end] != ',' && !IsLineEnd(data_[end]))
            ++end;
        f = {TrimBlanks(data_.substr(pos_, end - pos_)), false};
        pos_ = end;
        return EndField(w);
    }

    // A finite number; text is the field as written, for errors.
    bool Number(double& out, std::string_view& text, const Where& w) {
        Field f;
        if (!Next(f, w)) return false;
        text = f.text;
        if (f.quoted || f.text.empty() || NumberPrefix(f.text) != f.text.size())
            return Fail(w, Shown(f.text) + " is not a number");
        std::optional<double> v = ToDouble(f.text);
        if (!v) return Fail(w, Shown(f.text) + " is out of range");
        out = *v;
        return true;
    }

    bool Double(double& out, const Where& w) {
        std::string_view text;
        return Number(out, text, w);
    }

    bool Short(i16& out, const Where& w) {
        double v = 0;
        std::string_view text;
        if (!Number(v, text, w)) return false;
        const double r = RoundHalfEven(v);
        if (!FitsInt16(r)) return Fail(w, Shown(text) + " does not fit a 16-bit field");
        out = static_cast<i16>(r);
        return true;
    }

    bool Text(std::string& out, const Where& w) {
        Field f;
        if (!Next(f, w)) return false;
        std::optional<std::string> utf8 = DecodeCp932(f.text);
        if (!utf8) return Fail(w, "the text is not valid Shift-JIS (CP932)");
        out = std::move(*utf8);
        return true;
    }

    // A text stored in a fixed-width field, cut to its width.
    template <int Width>
    bool Name(FixedText<Width>& out, const Where& w) {
        std::string text;
        if (!Text(text, w)) return false;
        out.Set(text);
        return true;
    }

    bool Ref(ObjRef& ref, Where w) {
        w.part = "kind";
        if (!Short(ref.kind, w)) return false;
        if (ref.kind < 0 || ref.kind > KindCircle)
            return Fail(w, std::to_string(ref.kind) + " is not an object kind (0 to 3)");
        w.part = "index";
        if (!Short(ref.index, w)) return false;
        if (ref.index < 0 || ref.index > fig_.MaxOfObj)
            return Fail(
                w, std::to_string(ref.index) + " is outside 0 to " + std::to_string(fig_.MaxOfObj));
        return true;
    }

    bool ReadTables() {
        const int maxSteps = 2 * fig_.MaxOfObj;
        if (!Short(fig_.StepCount, {nullptr, 0, "step count"})) return false;
        if (fig_.StepCount < 0)
            return Fail("step count " + std::to_string(fig_.StepCount) + " is negative");
        if (fig_.StepCount > maxSteps)
            return Fail("step count " + std::to_string(fig_.StepCount) + " exceeds the " +
                        std::to_string(maxSteps) + " steps a figure can hold");
        const int n = fig_.StepCount;
        std::string text;
        for (int s = 1; s <= n; ++s) {
            if (!Text(text, {"step", s, "code"})) return false;
            SetStepCode(fig_, s, text);
        }
        for (int s = 1; s <= n; ++s)
            for (int k = 1; k <= kSlots; ++k)
                if (!Ref(fig_.StepInputs[s][k], {"step", s, "input", k, nullptr})) return false;
        for (int s = 1; s <= n; ++s)
            for (int k = 1; k <= kSlots; ++k)
                if (!Ref(fig_.StepOutputs[s][k], {"step", s, "output", k, nullptr})) return false;

        for (int c = 0; c < kCountsSize; ++c) {
            if (!Short(fig_.Counts[c], {"count", c, nullptr})) return false;
            if (c > KindCircle) continue;  // entries 4 to 10 are kept but mean nothing
            const i16 v = fig_.Counts[c];
            if (v < 0)
                return Fail("count of " + std::string(KindWord(c)) + " " + std::to_string(v) +
                            " is negative");
            if (v > fig_.MaxOfObj)
                return Fail("count of " + std::string(KindWord(c)) + " " + std::to_string(v) +
                            " exceeds the " + std::to_string(fig_.MaxOfObj) + " a table can hold");
        }
        return ReadNumbers() && ReadPoints() && ReadLines() && ReadCircles();
    }

    bool ReadNumbers() {
        std::string text;
        for (int i = 1; i <= fig_.Counts[KindNumber]; ++i) {
            NumberRec& r = fig_.Numbers[i];
            if (!Double(r.value, {"number", i, "value"}) || !Short(r.chk, {"number", i, "chk"}) ||
                !Text(text, {"number", i, "text"}))
                return false;
            // "name@formula"; a text without "@" is all name.
            r.name.Set(NthField(text, "@", 1));
            r.formula.Set(NthField(text, "@", 2));
            r.attr = 0;
            if (withAttr_ && !Short(r.attr, {"number", i, "attr"})) return false;
        }
        return true;
    }

    bool ReadPoints() {
        for (int i = 1; i <= fig_.Counts[KindPoint]; ++i) {
            PointRec& r = fig_.Points[i];
            const char* t = "point";
            if (!Double(r.x, {t, i, "x"}) || !Double(r.y, {t, i, "y"}) ||
                !Short(r.color, {t, i, "color"}) || !Short(r.locusColor, {t, i, "locusColor"}) ||
                !Short(r.chk, {t, i, "chk"}) || !Short(r.attr1, {t, i, "attr1"}) ||
                !Short(r.attr2, {t, i, "attr2"}) || !Short(r.bindKind, {t, i, "bindKind"}) ||
                !Short(r.bindIndex, {t, i, "bindIndex"}))
                return false;
            const bool bound = r.bindKind >= KindPoint && r.bindKind <= KindCircle;
            if (bound && (r.bindIndex < 1 || r.bindIndex > fig_.MaxOfObj))
                return Fail({t, i, "bindIndex"}, std::to_string(r.bindIndex) + " is outside 1 to " +
                                                     std::to_string(fig_.MaxOfObj));
            if (!Double(r.param, {t, i, "param"}) || !Name(r.name, {t, i, "name"})) return false;
        }
        return true;
    }

    bool ReadLines() {
        for (int i = 1; i <= fig_.Counts[KindLine]; ++i) {
            LineRec& r = fig_.Lines[i];
            const char* t = "line";
            if (!Double(r.p1.x, {t, i, "p1 x"}) || !Double(r.p1.y, {t, i, "p1 y"}) ||
                !Double(r.p2.x, {t, i, "p2 x"}) || !Double(r.p2.y, {t, i, "p2 y"}) ||
                !Short(r.chk, {t, i, "chk"}) || !Short(r.lineKind, {t, i, "lineKind"}) ||
                !Double(r.dir.x, {t, i, "dir x"}) || !Double(r.dir.y, {t, i, "dir y"}) ||
                !Short(r.color, {t, i, "color"}) || !Short(r.locusColor, {t, i, "locusColor"}) ||
                !Name(r.name, {t, i, "name"}))
                return false;
        }
        return true;
    }

    bool ReadCircles() {
        for (int i = 1; i <= fig_.Counts[KindCircle]; ++i) {
            CircleRec& r = fig_.Circles[i];
            const char* t = "circle";
            if (!Double(r.center.x, {t, i, "center x"}) ||
                !Double(r.center.y, {t, i, "center y"}) || !Double(r.radius, {t, i, "radius"}) ||
                !Short(r.chk, {t, i, "chk"}) || !Short(r.color, {t, i, "color"}) ||
                !Short(r.locusColor, {t, i, "locusColor"}) || !Name(r.name, {t, i, "name"}))
                return false;
        }
        return true;
    }

    // Every line whose key before the first "=" is "REV" (any case, blanks around it) marks
    // the step named after the "="; other lines, and step numbers beyond the table, are
    // ignored.
    void ReadTrailer() {
        while (pos_ < data_.size()) {
            std::size_t end = pos_;
            while (end < data_.size() && !IsLineEnd(data_[end]))
                ++end;
            std::string_view raw = data_.substr(pos_, end - pos_);
            pos_ = end;
            SkipLineEnd();

            // Only a line whose key starts with "R" can be a REV line; the test spares decoding
            // the rest, which a huge trailer would make slow.
            const std::string_view lead = TrimLeft(raw);
            if (lead.empty() || (lead[0] != 'R' && lead[0] != 'r')) continue;
            std::optional<std::string> line = DecodeCp932(raw);
            if (!line) continue;
            std::string key = std::string(Trim(NthField(*line, "=", 1)));
            for (char& c : key)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (key != "REV") continue;
            const std::string after = NthField(*line, "=", 2);
            // Read as a decimal value: no number reads as 0, one beyond the table names no step.
            const double step = RoundHalfEven(LenientNumber(after));
            if (step >= 0 && step <= 2 * fig_.MaxOfObj) fig_.StepRev[static_cast<int>(step)] = -1;
        }
    }

    Figure& fig_;
    std::string_view data_;
    bool withAttr_;
    std::size_t pos_ = 0;
    std::size_t fieldStart_ = 0;
    std::string error_;
    std::size_t errorPos_ = 0;
};

// The tables must have the sizes a reset gives them, or the checks above would not hold.
bool SizedForCapacity(const Figure& f) {
    if (f.MaxOfObj < 0) return false;
    const std::size_t objs = static_cast<std::size_t>(f.MaxOfObj) + 1;
    const std::size_t steps = 2 * static_cast<std::size_t>(f.MaxOfObj) + 1;
    return f.Numbers.size() == objs && f.Points.size() == objs && f.Lines.size() == objs &&
           f.Circles.size() == objs && f.StepCode.size() == steps && f.StepOps.size() == steps &&
           f.StepInputs.size() == steps && f.StepOutputs.size() == steps &&
           f.StepRev.size() == steps;
}

ReadResult Failure(ReadResult::Status status, std::string_view fileName, std::string_view why) {
    return {status, std::string(fileName) + ": " + std::string(why), false};
}

}  // namespace

ReadResult ReadConstructionBytes(Figure& fig, std::string_view bytes, Alerts& alerts,
                                 std::string_view fileName) {
    using Status = ReadResult::Status;
    if (!SizedForCapacity(fig)) {
        alerts.Beep();
        return Failure(Status::Failed, fileName, "the figure was not reset before reading");
    }
    // Each attempt works on a copy, so a failed one leaves nothing behind.
    Figure work = fig;
    Attempt newer(work, bytes, true);
    if (newer.Run()) {
        fig = std::move(work);
        return {Status::Ok, {}, true};
    }
    alerts.Beep();
    // An older file read as newer has its fields out of step, so any error may mean that.
    work = fig;
    Attempt older(work, bytes, false);
    if (older.Run()) {
        fig = std::move(work);
        return {Status::Ok, {}, false};
    }
    alerts.Beep();
    const Attempt& further = older.ErrorPos() > newer.ErrorPos() ? older : newer;
    return Failure(Status::Failed, fileName, further.Error());
}

ReadResult ReadConstruction(Figure& fig, const std::string& path, Alerts& alerts) {
    namespace fs = std::filesystem;
    using Status = ReadResult::Status;
    const fs::path p(path);
    const std::string name = p.has_filename() ? p.filename().string() : path;

    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (st.type() == fs::file_type::not_found) {
        alerts.Beep();
        // A missing folder is not retried: the load fails instead.
        std::error_code pec;
        if (p.has_parent_path() && !fs::exists(p.parent_path(), pec))
            return Failure(Status::Failed, name, "the folder does not exist");
        return Failure(Status::NotFound, name, "file not found");
    }
    if (fs::is_directory(st)) {
        alerts.Beep();
        return Failure(Status::Failed, name, "this is a folder, not a file");
    }
    // A pipe or a device could block the read for ever.
    if (!fs::is_regular_file(st)) {
        alerts.Beep();
        return Failure(Status::Failed, name, "not a regular file");
    }

    std::ifstream in(p, std::ios::binary);
    if (ec || !in) {
        alerts.Beep();
        return Failure(Status::Failed, name, "the file cannot be opened");
    }
    std::string bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxConstructionFileBytes) {
            alerts.Beep();
            return Failure(Status::Failed, name, "the file is too large for a construction file");
        }
    }
    if (in.bad()) {
        alerts.Beep();
        return Failure(Status::Failed, name, "the file cannot be read");
    }
    return ReadConstructionBytes(fig, bytes, alerts, name);
}

ReadResult LoadConstructionInto(Figure& fig, const std::string& path, Alerts& alerts) {
    Figure fresh;
    ResetFigure(fresh, fig.MaxOfObj > 0 ? fig.MaxOfObj : kDefaultCapacity);
    ReadResult r = ReadConstruction(fresh, path, alerts);
    if (r.status != ReadResult::Status::Failed) fig = std::move(fresh);
    return r;
}

}  // namespace ov
