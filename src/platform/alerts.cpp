// The recording and scripted implementations of the alert and dialog interfaces.
#include "platform/alerts.h"

namespace ov {

int RecordingAlerts::Beeps() const {
    int n = 0;
    for (const Event& e : events) n += e.beep ? 1 : 0;
    return n;
}

int RecordingAlerts::Messages(std::string_view text) const {
    int n = 0;
    for (const Event& e : events) n += (!e.beep && e.message == text) ? 1 : 0;
    return n;
}

int RecordingAlerts::Warnings(std::string_view text) const {
    int n = 0;
    for (const Event& e : events)
        n += (e.warning && e.message == text) ? 1 : 0;
    return n;
}

std::optional<std::string> ScriptedDialogs::InputBox(std::string_view prompt, std::string_view,
                                                     std::string_view) {
    prompts.emplace_back(prompt);
    if (inputReplies.empty()) return std::nullopt;
    std::optional<std::string> reply = inputReplies.front();
    inputReplies.erase(inputReplies.begin());
    return reply;
}

std::string ScriptedDialogs::OpenFile() {
    if (openReplies.empty()) return {};
    std::string reply = openReplies.front();
    openReplies.erase(openReplies.begin());
    return reply;
}

std::string ScriptedDialogs::SaveFile() { return {}; }

}  // namespace ov
