// Writing construction files: the bytes are built and checked in memory first, then written to
// a new file beside the old one that replaces it only once it is complete on the disk.
#include "io/construction_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <tuple>

#include "io/cp932.h"
#include "model/char_conv.h"

namespace ov {

namespace {

// The CP932 bytes of a text the format can hold, or the reason it cannot. The name and the
// formula of a number share one text, parted by "@".
WriteReason EncodeText(std::string_view utf8, bool partOfNumberText, std::string& cp932) {
    for (char c : utf8) {
        if (c == '"') return WriteReason::TextWithQuote;
        if (c == '\r' || c == '\n') return WriteReason::TextWithLineEnd;
        if (c == '@' && partOfNumberText) return WriteReason::TextWithAt;
    }
    std::optional<std::string> bytes = EncodeCp932(utf8);
    // A character that would read back as another (the yen sign as a backslash) is no more
    // held than one CP932 lacks.
    if (!bytes || DecodeCp932(*bytes) != utf8) return WriteReason::TextNotCp932;
    cp932 = std::move(*bytes);
    return WriteReason::None;
}

const char* Why(WriteReason reason) {
    switch (reason) {
        case WriteReason::None:
            return "";
        case WriteReason::TextNotCp932:
            return "holds a character that Shift-JIS (CP932) cannot write";
        case WriteReason::TextWithQuote:
            return "holds a double quote, which a text in the file cannot";
        case WriteReason::TextWithLineEnd:
            return "holds a line break, which a text in the file cannot";
        case WriteReason::TextWithAt:
            return "holds \"@\", which parts a number's name from its formula in the file";
        case WriteReason::NotFinite:
            return "is not a finite number";
        case WriteReason::IsFolder:
            return "this is a folder, not a file";
        case WriteReason::NotRegularFile:
            return "not a regular file; only a regular file is replaced";
        case WriteReason::FolderNotFound:
            return "the folder does not exist";
        case WriteReason::NoPermission:
            return "no permission to write the file in its folder";
        case WriteReason::NoSpace:
            return "the disk is full or the file would exceed a size limit";
        case WriteReason::CannotWrite:
            return "the file cannot be written";
    }
    return "";
}

// The figure's fields in file order, stopping at the first the format cannot hold.
class Encoder {
  public:
    Encoder(const Figure& fig, std::string& out) : fig_(fig), lines_(out) {}

    bool Run() {
        const int n = fig_.StepCount;
        lines_.Whole(n);
        lines_.EndLine();
        for (int s = 1; s <= n; ++s) {
            if (!Text(fig_.StepCode[s].View(), {ReadSection::StepCode, s})) return false;
            lines_.EndLine();
        }
        for (const auto* slots : {&fig_.StepInputs, &fig_.StepOutputs})
            for (int s = 1; s <= n; ++s)
                for (int k = 1; k <= kSlots; ++k) {
                    lines_.Whole((*slots)[s][k].kind);
                    lines_.Whole((*slots)[s][k].index);
                    lines_.EndLine();
                }
        for (const i16 count : fig_.Counts) {
            lines_.Whole(count);
            lines_.EndLine();
        }
        const auto put = [this](FileLines&, const FieldSpec& f, const auto& member) {
            return Field(member, f);
        };
        const bool records =
            ForEachObjectTable(fig_, [&](i16 kind, const auto& table, const auto& fields) {
                for (int i = 1; i <= fig_.Counts[kind]; ++i) {
                    index_ = i;
                    section_ = SectionOf(kind);
                    if (!PutRecord(lines_, fields, table[i], true, put)) return false;
                }
                return true;
            });
        if (!records) return false;
        for (int s = 1; s <= n; ++s)
            if (fig_.StepRev[s] != 0) lines_.Line("REV=" + std::to_string(s));
        return true;
    }

    const WriteResult& Refused() const { return refusal_; }

  private:
    static ReadSection SectionOf(i16 kind) {
        static constexpr ReadSection kSections[] = {ReadSection::Number, ReadSection::Point,
                                                    ReadSection::Line, ReadSection::Circle};
        return kSections[kind];
    }

    bool Refuse(WriteReason reason, const ReadPlace& place, std::string_view text = {}) {
        refusal_.reason = reason;
        refusal_.place = place;
        refusal_.fieldText = std::string(text);
        refusal_.error = PlaceName(place) + ": " + Why(reason);
        return false;
    }

    ReadPlace At(RecordField field) const { return {section_, index_, 0, field}; }

    bool Number(double v, RecordField field) {
        if (!std::isfinite(v)) return Refuse(WriteReason::NotFinite, At(field));
        lines_.Number(v);
        return true;
    }

    bool Text(std::string_view utf8, const ReadPlace& place) {
        const WriteReason why = EncodeText(utf8, false, cp932_);
        if (why != WriteReason::None) return Refuse(why, place, utf8);
        lines_.Text(cp932_);
        return true;
    }

    bool Field(double v, const FieldSpec& f) { return Number(v, f.field); }
    bool Field(Vec2 v, const FieldSpec& f) {
        return Number(v.x, f.field) && Number(v.y, PairSecond(f.field));
    }
    bool Field(i16 v, const FieldSpec&) {
        lines_.Whole(v);
        return true;
    }
    template <int Width>
    bool Field(const FixedText<Width>& t, const FieldSpec& f) {
        return Text(t.View(), At(f.field));
    }
    // "name@formula", the "@" written even without a formula. Each part is checked on its own,
    // so that "@" in either is refused.
    template <class NameText, class FormulaText>
    bool Field(const std::tuple<NameText&, FormulaText&>& nameFormula, const FieldSpec& f) {
        std::string parts[2];
        const std::string_view texts[2] = {std::get<0>(nameFormula).View(),
                                           std::get<1>(nameFormula).View()};
        for (int i = 0; i < 2; ++i) {
            const WriteReason why = EncodeText(texts[i], true, parts[i]);
            if (why != WriteReason::None) return Refuse(why, At(f.field), texts[i]);
        }
        lines_.Text(parts[0] + "@" + parts[1]);
        return true;
    }

    const Figure& fig_;
    FileLines lines_;
    ReadSection section_ = ReadSection::None;
    int index_ = 0;
    std::string cp932_;
    WriteResult refusal_;
};

WriteResult Failure(WriteReason reason, std::string_view fileName, int systemError = 0) {
    WriteResult r;
    r.reason = reason;
    r.fileName = std::string(fileName);
    r.systemError = systemError;
    r.error = r.fileName + ": " + Why(reason);
    if (systemError != 0) r.error += std::string(" (") + std::strerror(systemError) + ")";
    return r;
}

// The reason for a failed system call while the new file is made, written or renamed.
WriteReason ReasonOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return WriteReason::NoPermission;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return WriteReason::NoSpace;
        case ENOENT:
        case ENOTDIR:
            return WriteReason::FolderNotFound;
        default:
            return WriteReason::CannotWrite;
    }
}

// A file that is open until it is closed; removed unless kept.
class NewFile {
  public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty() && !kept_) ::unlink(path_.c_str());
    }

    // Creates a file of a name nobody else uses in folder; errno on failure.
    int Create(const std::filesystem::path& folder, const std::string& name) {
        static std::atomic<unsigned> serial{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = (folder / ("." + name + "." + std::to_string(::getpid()) +
                                                     "." + std::to_string(serial++) + ".tmp"))
                                              .string();
            fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                path_ = candidate;
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }

    // Writes all of bytes and flushes them to the disk; errno on failure.
    int WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        if (::fsync(fd_) != 0) return errno;
        return 0;
    }

    int Fd() const { return fd_; }

    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) != 0 ? errno : 0;
    }

    // Renames the file to target; errno on failure.
    int RenameTo(const std::string& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
        kept_ = true;
        return 0;
    }

  private:
    int fd_ = -1;
    std::string path_;
    bool kept_ = false;
};

// Flushes the folder's entry of the renamed file; a failure here loses nothing written.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void FileLines::Put(std::string_view field) {
    if (fieldsOnLine_) out_ += ',';
    out_ += field;
    fieldsOnLine_ = true;
}

void FileLines::Text(std::string_view cp932) {
    if (fieldsOnLine_) out_ += ',';
    out_ += '"';
    out_ += cp932;
    out_ += '"';
    fieldsOnLine_ = true;
}

void FileLines::EndLine() {
    out_ += lineEnd_;
    fieldsOnLine_ = false;
}

void FileLines::Line(std::string_view text) {
    if (fieldsOnLine_) EndLine();
    out_ += text;
    EndLine();
}

std::string FileNumberText(double v) {
    char buf[32];
    const auto [end, ec] = ToChars(buf, buf + sizeof buf, v);
    std::string s(buf, ec == std::errc() ? end : buf);
    // No zero before the decimal mark, and an upper-case exponent of two digits at least.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        s[e] = 'E';
        const std::size_t digits = s.size() - (e + 2);
        if (digits < 2) s.insert(e + 2, 2 - digits, '0');
    }
    return s;
}

WriteResult WriteConstructionBytes(const Figure& fig, std::string& bytes,
                                   std::string_view fileName) {
    std::string out;
    out.reserve(16384);
    Encoder encoder(fig, out);
    if (!encoder.Run()) {
        WriteResult r = encoder.Refused();
        r.fileName = std::string(fileName);
        r.error = r.fileName + ": " + r.error;
        return r;
    }
    bytes = std::move(out);
    WriteResult r;
    r.fileName = std::string(fileName);
    return r;
}

WriteResult WriteConstruction(const Figure& fig, const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    const std::string name = target.has_filename() ? target.filename().string() : path;

    std::string bytes;
    WriteResult encoded = WriteConstructionBytes(fig, bytes, name);
    if (!encoded.Ok()) return encoded;

    std::error_code ec;
    // A link is followed, so that the file it names is replaced and the link stays.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (!target.has_filename()) return Failure(WriteReason::IsFolder, name);
    const fs::file_status st = fs::status(target, ec);
    if (fs::is_directory(st)) return Failure(WriteReason::IsFolder, name);
    const bool replacing = fs::exists(st);
    if (replacing && !fs::is_regular_file(st)) return Failure(WriteReason::NotRegularFile, name);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return Failure(WriteReason::FolderNotFound, name);
    // A file the user may not write is not replaced, even where the folder would allow it.
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
        const int error = errno;
        return Failure(ReasonOf(error), name, error);
    }

    NewFile file;
    if (const int error = file.Create(folder, target.filename().string()))
        return Failure(ReasonOf(error), name, error);
    // The new file takes the place of the old one with its permissions.
    struct stat old {};
    if (replacing && ::stat(target.c_str(), &old) == 0) ::fchmod(file.Fd(), old.st_mode & 07777);
    if (const int error = file.WriteAll(bytes)) return Failure(ReasonOf(error), name, error);
    if (const int error = file.Close()) return Failure(ReasonOf(error), name, error);
    if (const int error = file.RenameTo(target.string()))
        return Failure(ReasonOf(error), name, error);
    SyncFolder(folder);
    return encoded;
}

}  // namespace ov
