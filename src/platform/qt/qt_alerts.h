// The beep, message boxes, input boxes and file dialogs through Qt.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/alerts.h"

namespace ov {

class QtAlerts : public Alerts {
  public:
    explicit QtAlerts(QWidget* parent = nullptr) : parent_(parent) {}
    void Beep() override;
    void Message(std::string_view text) override;  // one OK button, title "Orvanta"
    void Warning(std::string_view text) override;  // the same with a warning sign

  private:
    void Show(QMessageBox::Icon icon, std::string_view text);

    QPointer<QWidget> parent_;
};

class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override;
    std::string OpenFile() override;
    // Qt's own save dialog: construction files first, ".ovw" added to a name without an
    // extension before Qt asks about replacing a file.
    std::string SaveFile(std::string_view suggested) override;
    SaveChoice AskToSave(std::string_view fileTitle) override;
    // The same for pictures: PNG, SVG, PDF and GIF, ".png" added to a name without one.
    std::string SavePictureFile(std::string_view suggested) override;
    std::optional<int> Choose(const ChoiceList& list) override;

  private:
    std::string AskSaveName(std::string_view suggested, const QString& filters,
                            const QString& suffix);
    QPointer<QWidget> parent_;
};

}  // namespace ov
