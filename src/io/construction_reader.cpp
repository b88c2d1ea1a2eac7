// Reading construction files. Sections 1 to 9 are one stream of fields, each ended by a
// comma or a line end; the trailer is read line by line for its REV lines. Every count and
// index is checked against the tables before it is used, so no file reaches outside them.
#include "io/construction_reader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "io/cp932.h"
#include "model/char_conv.h"
#include "model/fields.h"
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
    auto [end, ec] = FromChars(s.data(), s.data() + s.size(), v);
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

const char* FieldWord(ReadField f) {
    static constexpr const char* kWords[] = {
        "",      "value",      "chk",      "text",   "attr",     "x",         "y",
        "color", "locusColor", "attr1",    "attr2",  "bindKind", "bindIndex", "param",
        "name",  "p1 x",       "p1 y",     "p2 x",   "p2 y",     "lineKind",  "dir x",
        "dir y", "center x",   "center y", "radius", "kind",     "index"};
    static_assert(std::size(kWords) == static_cast<std::size_t>(ReadField::Index) + 1);
    return kWords[static_cast<std::size_t>(f)];
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The text of a field in the file's encoding.
std::optional<std::string> DecodeText(std::string_view s, bool utf8File) {
    if (!utf8File) return DecodeCp932(s);
    if (!IsUtf8(s)) return std::nullopt;
    return std::string(s);
}

// A field text as the window shows it: decoded where it can be, control characters and
// undecodable bytes as "?", cut short.
std::string DisplayText(std::string_view s, bool utf8File) {
    constexpr std::size_t kMaxChars = 24;
    std::optional<std::string> utf8 = DecodeText(s, utf8File);
    std::string in;
    if (utf8) {
        in = std::move(*utf8);
    } else {
        for (char c : s)
            in += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    std::string out;
    std::size_t chars = 0;
    for (char c : in) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // of a character
        if (starts && ++chars > kMaxChars) return out + "…";
        out += (c >= 0 && c < 0x20) || c == 0x7F ? '?' : c;
    }
    return out;
}

// The lines of byte positions that never go back, from 1; CR LF, LF and a lone CR each end
// a line.
class LineCounter {
  public:
    explicit LineCounter(std::string_view data) : data_(data) {}
    int LineOf(std::size_t pos) {
        for (; at_ < pos && at_ < data_.size(); ++at_) {
            const bool loneCr =
                data_[at_] == '\r' && (at_ + 1 >= data_.size() || data_[at_ + 1] != '\n');
            if (data_[at_] == '\n' || loneCr) ++line_;
        }
        return line_;
    }

  private:
    std::string_view data_;
    std::size_t at_ = 0;
    int line_ = 1;
};

int LineAt(std::string_view data, std::size_t pos) {
    return LineCounter(data).LineOf(pos);
}

using Where = ReadPlace;

// What one attempt refused, before the file name is put in front.
struct Refusal {
    ReadReason reason = ReadReason::None;
    Where place;
    std::string english;
    std::string text;  // for display
    int value = 0, low = 0, high = 0;
    int line = 0;
};

// One pass over the bytes with or without the attr line of numbers. Writes into fig and the
// layout as it goes; the caller throws both away when the pass fails.
class Attempt {
  public:
    Attempt(Figure& fig, std::string_view bytes, bool numbersHaveAttr, bool utf8File,
            FileLayout* layout)
        : fig_(fig), data_(bytes), withAttr_(numbersHaveAttr), utf8_(utf8File), layout_(layout) {}

    bool Run() {
        if (layout_) *layout_ = FileLayout{{}, {}, utf8_};
        if (!ReadTables()) return false;
        ReadTrailer();
        if (layout_) LinesOfLayout();
        return true;
    }

    const Refusal& Refused() const { return refusal_; }
    std::size_t ErrorPos() const { return errorPos_; }

  private:
    struct Field {
        std::string_view text;
        bool quoted = false;
    };

    // Refuses the file at the field that starts at fieldStart_.
    bool Fail(ReadReason reason, const Where& w, std::string english) {
        refusal_.reason = reason;
        refusal_.place = w;
        refusal_.english = std::move(english);
        refusal_.line = reason == ReadReason::EndsEarly ? 0 : LineAt(data_, fieldStart_);
        errorPos_ = fieldStart_;
        return false;
    }
    // The same with the place in front: "point 3 x: ..."
    bool FailField(ReadReason reason, const Where& w, std::string_view why) {
        return Fail(reason, w, PlaceName(w) + ": " + std::string(why));
    }
    bool FailText(ReadReason reason, const Where& w, std::string_view text, std::string_view why) {
        refusal_.text = DisplayText(text, utf8_);
        return FailField(reason, w, Shown(text) + " " + std::string(why));
    }
    // A whole number outside low to high.
    bool FailRange(ReadReason reason, const Where& w, int value, int low, int high,
                   std::string english) {
        refusal_.value = value;
        refusal_.low = low;
        refusal_.high = high;
        return Fail(reason, w, std::move(english));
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
        return FailField(ReadReason::TextAfterQuote, w,
                         "unexpected characters after the closing quote");
    }

    bool Next(Field& f, const Where& w) {
        fieldStart_ = pos_;
        SkipBlanks();
        if (pos_ >= data_.size()) {
            fieldStart_ = data_.size();
            return Fail(ReadReason::EndsEarly, w, "the file ends before the figure is complete");
        }
        if (!Split(f, w)) return false;
        if (layout_) {
            layout_->fields.push_back({w, 0, std::string(f.text)});
            fieldPos_.push_back(fieldStart_);
        }
        return true;
    }

    // The field that starts at pos_, up to the comma or line end that ends it.
    bool Split(Field& f, const Where& w) {
        if (data_[pos_] == '"') {
            std::size_t open = pos_ + 1;
            std::size_t close = open;
            while (close < data_.size() && data_[close] != '"' && !IsLineEnd(data_[close]))
                ++close;
            if (close >= data_.size() || data_[close] != '"')
                return FailField(ReadReason::UnclosedQuote, w, "text without its closing quote");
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
            return FailText(ReadReason::NotANumber, w, f.text, "is not a number");
        std::optional<double> v = ToDouble(f.text);
        if (!v) return FailText(ReadReason::NumberOutOfRange, w, f.text, "is out of range");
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
        if (!FitsInt16(r)) {
            refusal_.low = -32768;
            refusal_.high = 32767;
            return FailText(ReadReason::NotInt16, w, text, "does not fit a 16-bit field");
        }
        out = static_cast<i16>(r);
        return true;
    }

    bool Text(std::string& out, const Where& w) {
        Field f;
        if (!Next(f, w)) return false;
        std::optional<std::string> text = DecodeText(f.text, utf8_);
        if (!text) {
            refusal_.text = DisplayText(f.text, utf8_);
            if (utf8_) return FailField(ReadReason::NotUtf8, w, "the text is not valid UTF-8");
            return FailField(ReadReason::NotCp932, w, "the text is not valid Shift-JIS (CP932)");
        }
        // A UTF-8 file holds what a CP932 one could, so the figure is the same either way.
        if (utf8_) {
            std::optional<std::string> held = AsCp932Text(*text);
            if (!held) {
                refusal_.text = DisplayText(f.text, utf8_);
                return FailField(ReadReason::NoCp932Form, w,
                                 "the text holds a character Shift-JIS (CP932) does not have");
            }
            text = std::move(held);
        }
        out = std::move(*text);
        if (layout_) layout_->fields.back().text = out;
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
        w.field = ReadField::Kind;
        if (!Short(ref.kind, w)) return false;
        if (ref.kind < 0 || ref.kind > KindCircle)
            return FailRange(
                ReadReason::NotAKind, w, ref.kind, 0, KindCircle,
                PlaceName(w) + ": " + std::to_string(ref.kind) + " is not an object kind (0 to 3)");
        w.field = ReadField::Index;
        if (!Short(ref.index, w)) return false;
        if (ref.index < 0 || ref.index > fig_.MaxOfObj)
            return FailRange(ReadReason::IndexOutsideTable, w, ref.index, 0, fig_.MaxOfObj,
                             PlaceName(w) + ": " + std::to_string(ref.index) + " is outside 0 to " +
                                 std::to_string(fig_.MaxOfObj));
        return true;
    }

    bool ReadTables() {
        const int maxSteps = 2 * fig_.MaxOfObj;
        const Where stepCount{ReadSection::StepCount};
        if (!Short(fig_.StepCount, stepCount)) return false;
        if (fig_.StepCount < 0)
            return FailRange(ReadReason::NegativeCount, stepCount, fig_.StepCount, 0, maxSteps,
                             "step count " + std::to_string(fig_.StepCount) + " is negative");
        if (fig_.StepCount > maxSteps)
            return FailRange(ReadReason::CountOverCapacity, stepCount, fig_.StepCount, 0, maxSteps,
                             "step count " + std::to_string(fig_.StepCount) + " exceeds the " +
                                 std::to_string(maxSteps) + " steps a figure can hold");
        const int n = fig_.StepCount;
        std::string text;
        for (int s = 1; s <= n; ++s) {
            if (!Text(text, {ReadSection::StepCode, s})) return false;
            SetStepCode(fig_, s, text);
        }
        for (int s = 1; s <= n; ++s)
            for (int k = 1; k <= kSlots; ++k)
                if (!Ref(fig_.StepInputs[s][k], {ReadSection::StepInput, s, k})) return false;
        for (int s = 1; s <= n; ++s)
            for (int k = 1; k <= kSlots; ++k)
                if (!Ref(fig_.StepOutputs[s][k], {ReadSection::StepOutput, s, k})) return false;

        for (int c = 0; c < kCountsSize; ++c) {
            const Where count{ReadSection::Count, c};
            if (!Short(fig_.Counts[c], count)) return false;
            if (c > KindCircle) continue;  // entries 4 to 10 are kept but mean nothing
            const i16 v = fig_.Counts[c];
            const std::string what =
                "count of " + std::string(KindWord(c)) + " " + std::to_string(v);
            if (v < 0)
                return FailRange(ReadReason::NegativeCount, count, v, 0, fig_.MaxOfObj,
                                 what + " is negative");
            if (v > fig_.MaxOfObj)
                return FailRange(
                    ReadReason::CountOverCapacity, count, v, 0, fig_.MaxOfObj,
                    what + " exceeds the " + std::to_string(fig_.MaxOfObj) + " a table can hold");
        }
        return ForEachObjectTable(fig_, [this](i16 kind, auto& table, const auto& fields) {
            return ReadRecords(table, kind, fields);
        });
    }

    // The records of one table, field by field as the layout lists them.
    template <class Rec, class Fields>
    bool ReadRecords(std::vector<Rec>& table, i16 kind, const Fields& fields) {
        const ReadSection section = SectionOf(kind);
        for (int i = 1; i <= fig_.Counts[kind]; ++i) {
            Rec& r = table[i];
            const bool read = ForEachField(fields, r, [&](const FieldSpec& f, auto&& member) {
                const Where w{section, i, 0, f.field};
                return ReadMember(member, f, w) && Checked(r, f.field, w);
            });
            if (!read) return false;
        }
        return true;
    }

    static ReadSection SectionOf(i16 kind) {
        static constexpr ReadSection kSections[] = {ReadSection::Number, ReadSection::Point,
                                                    ReadSection::Line, ReadSection::Circle};
        return kSections[kind];
    }

    bool ReadMember(double& v, const FieldSpec&, const Where& w) { return Double(v, w); }
    bool ReadMember(Vec2& v, const FieldSpec& f, Where w) {
        if (!Double(v.x, w)) return false;
        w.field = PairSecond(f.field);
        return Double(v.y, w);
    }
    bool ReadMember(i16& v, const FieldSpec& f, const Where& w) {
        if (f.newerOnly && !withAttr_) {
            v = 0;
            return true;
        }
        return Short(v, w);
    }
    template <int Width>
    bool ReadMember(FixedText<Width>& t, const FieldSpec&, const Where& w) {
        return Name(t, w);
    }
    // "name@formula"; a text without "@" is all name.
    template <class NameText, class FormulaText>
    bool ReadMember(std::tuple<NameText&, FormulaText&> nameFormula, const FieldSpec&,
                    const Where& w) {
        std::string text;
        if (!Text(text, w)) return false;
        std::get<0>(nameFormula).Set(NthField(text, "@", 1));
        std::get<1>(nameFormula).Set(NthField(text, "@", 2));
        return true;
    }

    // A point bound to a carrier must name an entry of the carrier's table.
    bool Checked(const PointRec& r, ReadField field, const Where& w) {
        const bool bound = r.bindKind >= KindPoint && r.bindKind <= KindCircle;
        if (field != ReadField::BindIndex || !bound ||
            (r.bindIndex >= 1 && r.bindIndex <= fig_.MaxOfObj))
            return true;
        return FailRange(ReadReason::IndexOutsideTable, w, r.bindIndex, 1, fig_.MaxOfObj,
                         PlaceName(w) + ": " + std::to_string(r.bindIndex) + " is outside 1 to " +
                             std::to_string(fig_.MaxOfObj));
    }
    template <class Rec>
    bool Checked(const Rec&, ReadField, const Where&) {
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
            std::optional<std::string> line = DecodeText(raw, utf8_);
            if (!line) continue;
            std::string key = std::string(Trim(NthField(*line, "=", 1)));
            for (char& c : key)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (key != "REV") continue;
            const std::string after = NthField(*line, "=", 2);
            // Read as a decimal value: no number reads as 0, one beyond the table names no step.
            const double step = RoundHalfEven(LenientNumber(after));
            if (step >= 0 && step <= 2 * fig_.MaxOfObj) fig_.StepRev[static_cast<int>(step)] = -1;
            if (layout_) {
                layout_->revLines.push_back({step, 0});
                revPos_.push_back(static_cast<std::size_t>(raw.data() - data_.data()));
            }
        }
    }

    // The lines of the positions kept while reading, in one sweep: they only ever grow.
    void LinesOfLayout() {
        LineCounter lines(data_);
        for (std::size_t i = 0; i < fieldPos_.size(); ++i)
            layout_->fields[i].line = lines.LineOf(fieldPos_[i]);
        for (std::size_t i = 0; i < revPos_.size(); ++i)
            layout_->revLines[i].line = lines.LineOf(revPos_[i]);
    }

    Figure& fig_;
    std::string_view data_;
    bool withAttr_;
    bool utf8_;
    FileLayout* layout_;
    std::vector<std::size_t> fieldPos_, revPos_;  // where the layout's entries start
    std::size_t pos_ = 0;
    std::size_t fieldStart_ = 0;
    Refusal refusal_;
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

ReadResult Failure(ReadResult::Status status, ReadReason reason, std::string_view fileName,
                   std::string_view why) {
    ReadResult r;
    r.status = status;
    r.reason = reason;
    r.fileName = std::string(fileName);
    r.error = r.fileName + ": " + std::string(why);
    return r;
}

ReadResult Loaded(bool newerVariant) {
    ReadResult r;
    r.newerVariant = newerVariant;
    return r;
}

}  // namespace

std::string PlaceName(const ReadPlace& place) {
    const std::string i = std::to_string(place.index);
    const char* field = FieldWord(place.field);
    switch (place.section) {
        case ReadSection::None:
            return "";
        case ReadSection::StepCount:
            return "step count";
        case ReadSection::StepCode:
            return "step " + i + " code";
        case ReadSection::StepInput:
        case ReadSection::StepOutput: {
            const char* io = place.section == ReadSection::StepInput ? " input " : " output ";
            return "step " + i + io + std::to_string(place.slot) + " " + field;
        }
        case ReadSection::Count:
            return "count " + i;
        case ReadSection::Number:
            return "number " + i + " " + field;
        case ReadSection::Point:
            return "point " + i + " " + field;
        case ReadSection::Line:
            return "line " + i + " " + field;
        case ReadSection::Circle:
            return "circle " + i + " " + field;
    }
    return "";
}

ReadResult ReadConstructionBytes(Figure& fig, std::string_view bytes, Alerts& alerts,
                                 std::string_view fileName, FileLayout* layout) {
    using Status = ReadResult::Status;
    if (!SizedForCapacity(fig)) {
        alerts.Beep();
        return Failure(Status::Failed, ReadReason::NotReset, fileName,
                       "the figure was not reset before reading");
    }
    // The mark names the encoding and is no part of the first field.
    const bool utf8 = bytes.starts_with(kUtf8Mark);
    if (utf8) bytes.remove_prefix(kUtf8Mark.size());
    // Each attempt works on a copy, so a failed one leaves nothing behind.
    Figure work = fig;
    Attempt newer(work, bytes, true, utf8, layout);
    if (newer.Run()) {
        fig = std::move(work);
        return Loaded(true);
    }
    alerts.Beep();
    // An older file read as newer has its fields out of step, so any error may mean that.
    work = fig;
    Attempt older(work, bytes, false, utf8, layout);
    if (older.Run()) {
        fig = std::move(work);
        return Loaded(false);
    }
    alerts.Beep();
    const Refusal& why = (older.ErrorPos() > newer.ErrorPos() ? older : newer).Refused();
    ReadResult r = Failure(Status::Failed, why.reason, fileName, why.english);
    r.place = why.place;
    r.fieldText = why.text;
    r.value = why.value;
    r.low = why.low;
    r.high = why.high;
    r.line = why.line;
    return r;
}

ReadResult ReadConstruction(Figure& fig, const std::string& path, Alerts& alerts,
                            FileLayout* layout) {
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
            return Failure(Status::Failed, ReadReason::FolderNotFound, name,
                           "the folder does not exist");
        return Failure(Status::NotFound, ReadReason::NotFound, name, "file not found");
    }
    if (fs::is_directory(st)) {
        alerts.Beep();
        return Failure(Status::Failed, ReadReason::IsFolder, name, "this is a folder, not a file");
    }
    // A pipe or a device could block the read for ever.
    if (!fs::is_regular_file(st)) {
        alerts.Beep();
        return Failure(Status::Failed, ReadReason::NotRegularFile, name, "not a regular file");
    }

    const auto tooLarge = [&] {
        alerts.Beep();
        return Failure(Status::Failed, ReadReason::TooLarge, name,
                       "the file is too large for a construction file");
    };
    // Refused unread when the size shows it; the read below catches a file that grows.
    std::error_code sec;
    if (fs::file_size(p, sec) > kMaxConstructionFileBytes && !sec) return tooLarge();
    std::ifstream in(p, std::ios::binary);
    if (ec || !in) {
        alerts.Beep();
        return Failure(Status::Failed, ReadReason::CannotOpen, name, "the file cannot be opened");
    }
    std::string bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxConstructionFileBytes) return tooLarge();
    }
    if (in.bad()) {
        alerts.Beep();
        return Failure(Status::Failed, ReadReason::CannotRead, name, "the file cannot be read");
    }
    return ReadConstructionBytes(fig, bytes, alerts, name, layout);
}

ReadResult LoadConstructionInto(Figure& fig, const std::string& path, Alerts& alerts) {
    Figure fresh;
    ResetFigure(fresh, fig.MaxOfObj > 0 ? fig.MaxOfObj : kDefaultCapacity);
    ReadResult r = ReadConstruction(fresh, path, alerts);
    if (r.status != ReadResult::Status::Failed) fig = std::move(fresh);
    return r;
}

}  // namespace ov
