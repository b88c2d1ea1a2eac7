// Fixed-width text fields of the figure records; widths count characters, held as UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ov {

// Number of characters (UTF-8 code points) in s.
std::size_t CharCount(std::string_view s);
// Length in bytes of the first n characters of s (all of s when it is shorter).
std::size_t CharPrefixBytes(std::string_view s, std::size_t n);
// Blanks are spaces only, as in the construction files.
std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);
std::string_view Trim(std::string_view s);
// s cut or filled with blanks on the right to exactly width characters.
std::string PadRight(std::string_view s, std::size_t width);

// A text of at most Width characters. Storing cuts the text; trailing blanks are dropped on
// store because every reader of these fields removes them anyway. The record stays trivially
// copyable, so copying a table never touches the heap.
template <int Width>
class FixedText {
  public:
    static constexpr int kWidth = Width;

    FixedText() = default;
    explicit FixedText(std::string_view text) { Set(text); }

    void Set(std::string_view text) {
        std::size_t bytes = CharPrefixBytes(text, Width);
        // Text that is not UTF-8 can count fewer characters than the field has room for.
        if (bytes > bytes_.size()) bytes = bytes_.size();
        std::string_view cut = TrimRight(text.substr(0, bytes));
        size_ = static_cast<std::uint16_t>(cut.size());
        for (std::size_t i = 0; i < cut.size(); ++i)
            bytes_[i] = cut[i];
    }
    void Clear() { size_ = 0; }

    // The stored text without trailing blanks.
    std::string_view View() const { return {bytes_.data(), size_}; }
    std::string Str() const { return std::string(View()); }
    // The field as stored with its blank padding to Width characters.
    std::string Padded() const { return PadRight(View(), Width); }
    bool Empty() const { return size_ == 0; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }

  private:
    // A decoded CP932 character takes at most three bytes of UTF-8; four leaves room for any.
    std::array<char, Width * 4> bytes_{};
    std::uint16_t size_ = 0;
};

}  // namespace ov
