// The window caption and the four status-bar panels, as the core writes them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ov {

constexpr int kStatusPanels = 4;  // panels 1..4, from the left

class StatusView {
  public:
    virtual ~StatusView() = default;
    virtual void SetCaption(std::string_view text) = 0;
    virtual void SetPanel(int n, std::string_view text) = 0;
    virtual void SetPanelRaised(int n, bool raised) = 0;
};

// Keeps the last caption and panel texts; for tests and the headless command.
class RecordingStatusView : public StatusView {
  public:
    void SetCaption(std::string_view text) override {
        caption = text;
        ++captionWrites;
    }
    void SetPanel(int n, std::string_view text) override {
        if (n >= 1 && n <= kStatusPanels) panels[n] = text;
    }
    void SetPanelRaised(int n, bool r) override {
        if (n >= 1 && n <= kStatusPanels) raised[n] = r;
    }

    std::string caption;
    int captionWrites = 0;                              // one per refresh
    std::array<std::string, kStatusPanels + 1> panels;  // entry 0 unused
    std::array<bool, kStatusPanels + 1> raised{};
};

}  // namespace ov
