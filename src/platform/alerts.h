// What the core asks of the toolkit: the beep, message boxes, input boxes and file dialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

// The system beep and message boxes with one OK button.
class Alerts {
  public:
    virtual ~Alerts() = default;
    virtual void Beep() = 0;
    virtual void Message(std::string_view text) = 0;
    // A message about something that went wrong for the user, such as a refused file; a
    // toolkit shows it with a warning sign.
    virtual void Warning(std::string_view text) { Message(text); }
};

// The answers to "保存しますか" about a changed figure.
enum class SaveChoice { Save, Discard, Cancel };

// How a chooser shows its items besides their texts.
enum class ChoiceLook { Text, Colors, Marks };

// A list to choose one item from; values are the palette index or mark type each item shows.
struct ChoiceList {
    std::string prompt;
    std::string title;
    std::vector<std::string> items;
    ChoiceLook look = ChoiceLook::Text;
    std::vector<int> values;
    int current = 0;  // the item offered first
};

// Input boxes, file dialogs and the question before changes are lost. An empty optional or an
// empty path means cancelled.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultText) = 0;
    virtual std::string OpenFile() = 0;
    // The save dialog for construction files, starting at suggested (a path, or empty for the
    // toolkit's own choice).
    virtual std::string SaveFile(std::string_view suggested) = 0;
    // "保存しますか" with save, discard and cancel, about the figure in the file fileTitle.
    virtual SaveChoice AskToSave(std::string_view fileTitle) = 0;
    // The save dialog for pictures (PNG, SVG, PDF, GIF); the construction files' one unless a
    // toolkit offers its own.
    virtual std::string SavePictureFile(std::string_view suggested) { return SaveFile(suggested); }
    // The item chosen from the list, or none when cancelled.
    virtual std::optional<int> Choose(const ChoiceList& list) = 0;
};

// Keeps every alert in order and answers message boxes with OK; for tests and the
// headless command.
class RecordingAlerts : public Alerts {
  public:
    struct Event {
        bool beep = false;
        std::string message;  // empty for a beep
        bool warning = false;
    };

    void Beep() override { events.push_back({true, {}}); }
    void Message(std::string_view text) override { events.push_back({false, std::string(text)}); }
    void Warning(std::string_view text) override {
        events.push_back({false, std::string(text), true});
    }

    int Beeps() const;
    int Messages(std::string_view text) const;  // plain messages and warnings alike
    int Warnings(std::string_view text) const;
    void Clear() { events.clear(); }

    std::vector<Event> events;
};

// Answers dialogs from prepared replies, in order; cancels once they run out.
class ScriptedDialogs : public Dialogs {
  public:
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override;
    std::string OpenFile() override;
    std::string SaveFile(std::string_view suggested) override;
    SaveChoice AskToSave(std::string_view fileTitle) override;
    std::optional<int> Choose(const ChoiceList& list) override;

    std::vector<std::optional<std::string>> inputReplies;
    std::vector<std::optional<int>> chooseReplies;  // indices into the offered items
    std::vector<std::string> openReplies;
    std::vector<std::string> saveReplies;
    std::vector<SaveChoice> saveChoices;     // answers to the question; Cancel once they run out
    std::vector<std::string> prompts;        // every input box prompt asked, in order
    std::vector<std::string> saveSuggested;  // the suggested path of every save dialog
    std::vector<std::string> askedToSave;    // the file title of every question
    std::vector<ChoiceList> chosenFrom;      // every list offered, in order
};

}  // namespace ov
