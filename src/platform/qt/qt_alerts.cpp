// The beep, message boxes, input boxes and file dialogs through Qt.
#include "platform/qt/qt_alerts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>

#include "platform/open_dialog.h"
#include "platform/qt/chooser_dialog.h"

namespace ov {
namespace {

// Converts with the view's explicit length, so a view that has no terminating NUL, or holds NULs
// inside it, is read exactly as given.
QString ToQ(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Qt's file dialogs take all filters as one string separated by ";;": for example {"A (*.a)", "B
// (*)"} becomes "A (*.a);;B (*)". An empty list gives an empty string.
QString JoinedFilters(const std::vector<std::string>& filters) {
    QStringList joined;
    for (const std::string& f : filters)
        joined << ToQ(f);
    return joined.join(QStringLiteral(";;"));
}

}  // namespace

void QtAlerts::Beep() {
    QApplication::beep();
}

void QtAlerts::Message(std::string_view text) {
    Show(QMessageBox::NoIcon, text);
}

void QtAlerts::Warning(std::string_view text) {
    Show(QMessageBox::Warning, text);
}

void QtAlerts::Show(QMessageBox::Icon icon, std::string_view text) {
    // The box is modal and exec blocks until it is closed; its result is not needed with a single
    // OK button. parent_ is a QPointer, so once the parent widget is destroyed it reads as null
    // and the box shows without a parent.
    QMessageBox box(icon, QStringLiteral("Orvanta"), ToQ(text), QMessageBox::Ok, parent_);
    box.exec();
}

std::optional<std::string> QtDialogs::InputBox(std::string_view prompt, std::string_view title,
                                               std::string_view defaultText) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, ToQ(title), ToQ(prompt),
                                                 QLineEdit::Normal, ToQ(defaultText), &ok);
    // Cancelling or closing gives nullopt, which keeps an accepted empty answer distinct from a
    // cancel.
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

std::string QtDialogs::OpenFile() {
    // The start folder and filters come from ConstructionOpenDialog, which is given the
    // application folder in the file system's 8-bit encoding. The chosen path goes back through
    // the same encoding, and a cancelled dialog yields an empty string.
    const OpenDialogSetup setup = ConstructionOpenDialog(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    const QString chosen = QFileDialog::getOpenFileName(
        parent_, QString(), QFile::decodeName(setup.startFolder.c_str()),
        JoinedFilters(setup.filters));
    return QFile::encodeName(chosen).toStdString();
}

std::string QtDialogs::SaveFile(std::string_view suggested) {
    return AskSaveName(suggested, JoinedFilters({kConstructionFilter, kAllFilesFilter}),
                       QString::fromLatin1(kConstructionExtension));
}

std::string QtDialogs::SavePictureFile(std::string_view suggested) {
    return AskSaveName(
        suggested,
        QStringLiteral("画像 (*.png *.svg *.pdf *.gif);;") + QString::fromUtf8(kAllFilesFilter),
        QStringLiteral("png"));
}

std::string QtDialogs::AskSaveName(std::string_view suggested, const QString& filters,
                                   const QString& suffix) {
    // A dialog object is used rather than a static helper so that setDefaultSuffix can be applied
    // before the dialog runs.
    QFileDialog dialog(parent_, QString(), QString(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // With an empty suggestion the dialog keeps its own starting name.
    if (!suggested.empty())
        dialog.selectFile(
            QFile::decodeName(QByteArray(suggested.data(), qsizetype(suggested.size()))));
    // A cancel, or an accept with no selected file, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

SaveChoice QtDialogs::AskToSave(std::string_view fileTitle) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Orvanta"),
                    QStringLiteral("保存しますか"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setInformativeText(QStringLiteral("「%1」は変更されています。").arg(ToQ(fileTitle)));
    box.setDefaultButton(QMessageBox::Save);
    // exec returns the standard button that was pressed.
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:  // Cancel, Escape or the window's close button
            return SaveChoice::Cancel;
    }
}

std::optional<int> QtDialogs::Choose(const ChoiceList& list) {
    return ShowChooser(parent_, list);
}

}  // namespace ov
