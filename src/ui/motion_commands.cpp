// The edit mode's "自動で動かす" and "画像として保存".
#include <filesystem>

#include "ui/app_state.h"
#include "ui/auto_motion.h"

namespace ov {

namespace {

// Frames of one round of the automatic motion: four seconds at 60 frames a second.
constexpr int kAutoMotionFrames = 240;

std::string_view MotionRefusalMessage(MotionRefusal r) {
    switch (r) {
        case MotionRefusal::NoSuchPoint:
            return "動かす点を「1点を動かす」で先に選んでください";
        case MotionRefusal::NeedsPath:
            return "自由に動く点は自動では動かせません。円や直線の上の点を選んでください";
        default:
            return "この点は自動では動かせません";
    }
}

}  // namespace

void AppState::StartAutoMotion() {
    std::vector<Vec2> positions;
    const MotionRefusal refusal =
        MotionPositions(figure, settings, settings.DragPoint, kAutoMotionFrames, {}, positions);
    if (refusal != MotionRefusal::None) {
        alerts_.Message(MotionRefusalMessage(refusal));
        return;
    }
    if (CurrentMode() != ModeDeform && !PushMode(ModeDeform)) return;
    RefreshStatus();
    motion_ = std::move(positions);
    motionFrame_ = 0;
    // The whole run is one change for undo, like a drag from press to release.
    dragRecorded_ = false;
    shell_.StartTicks();
}

void AppState::StopAutoMotion() {
    if (motion_.empty()) return;
    motion_.clear();
    shell_.StopTicks();
    // The run is over, as a drag is at the button's release: the next step is a change of its own.
    dragRecorded_ = false;
}

void AppState::AutoMotionTick() {
    if (motion_.empty()) return;
    const Vec2 to = motion_[motionFrame_];
    motionFrame_ = (motionFrame_ + 1) % motion_.size();
    DragPointTo(settings.DragPoint, to);
}

void AppState::SavePictureCommand() {
    std::filesystem::path suggested = settings.CurrentFile;
    suggested.replace_extension(".png");
    std::string path = dialogs_.SavePictureFile(suggested.string());
    if (path.empty()) return;
    std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        path += ".png";
        format = PictureFormat::Png;
    }
    std::string why;
    if (!shell_.WritePicture(path, *format, why))
        alerts_.Warning("「" + std::filesystem::path(path).filename().string() +
                        "」に画像を保存できませんでした");
}

}  // namespace ov
