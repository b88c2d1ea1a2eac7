// The recording and scripted implementations of the alert and dialog interfaces.
#include "platform/alerts.h"

namespace ov {

int RecordingAlerts::Beeps() const {
    int n = 0;
    // Every recorded event counts once when it came from Beep.
    for (const Event& e : events)
        n += e.beep ? 1 : 0;
    return n;
}

int RecordingAlerts::Messages(std::string_view text) const {
    int n = 0;
    // The comparison is exact, so a message that only contains text is not counted.
    for (const Event& e : events)
        n += (!e.beep && e.message == text) ? 1 : 0;
    return n;
}

int RecordingAlerts::Warnings(std::string_view text) const {
    int n = 0;
    // Counts only events recorded through Warning, because the other overrides leave warning
    // false.
    for (const Event& e : events)
        n += (e.warning && e.message == text) ? 1 : 0;
    return n;
}

namespace {

// The first prepared reply, taken off the list; fallback once there is none.
template <class T>
T TakeFirst(std::vector<T>& replies, T fallback) {
    // Once the script has run out, every later call gets the fallback, which the callers make a
    // cancel.
    if (replies.empty()) return fallback;
    T reply = std::move(replies.front());
    // Erasing the front shifts the remaining replies, so each reply is used once and in the order
    // it was queued.
    replies.erase(replies.begin());
    return reply;
}

}  // namespace

std::optional<std::string> ScriptedDialogs::InputBox(std::string_view prompt, std::string_view,
                                                     std::string_view) {
    // The prompt is recorded before a reply is taken, so tests also see questions that were asked
    // after the replies ran out.
    prompts.emplace_back(prompt);
    return TakeFirst(inputReplies, std::optional<std::string>());
}

std::string ScriptedDialogs::OpenFile() {
    return TakeFirst(openReplies, std::string());
}

std::string ScriptedDialogs::SaveFile(std::string_view suggested) {
    saveSuggested.emplace_back(suggested);
    return TakeFirst(saveReplies, std::string());
}

SaveChoice ScriptedDialogs::AskToSave(std::string_view fileTitle) {
    askedToSave.emplace_back(fileTitle);
    return TakeFirst(saveChoices, SaveChoice::Cancel);
}

std::optional<int> ScriptedDialogs::Choose(const ChoiceList& list) {
    // The list is recorded even when the reply turns out to be invalid.
    chosenFrom.push_back(list);
    const std::optional<int> reply = TakeFirst(chooseReplies, std::optional<int>());
    // A reply outside the offered items, for example 3 for a three-item list, counts as a cancel.
    // The reply is still used up.
    if (reply && (*reply < 0 || *reply >= static_cast<int>(list.items.size()))) return std::nullopt;
    return reply;
}

}  // namespace ov
