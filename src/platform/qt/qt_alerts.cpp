// The beep, message boxes, input boxes and file dialogs through Qt.
#include "platform/qt/qt_alerts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>

#include "platform/open_dialog.h"

namespace ov {
namespace {

QString ToQ(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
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
    QMessageBox box(icon, QStringLiteral("Orvanta"), ToQ(text), QMessageBox::Ok, parent_);
    box.exec();
}

std::optional<std::string> QtDialogs::InputBox(std::string_view prompt, std::string_view title,
                                               std::string_view defaultText) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, ToQ(title), ToQ(prompt),
                                                 QLineEdit::Normal, ToQ(defaultText), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

std::string QtDialogs::OpenFile() {
    const OpenDialogSetup setup = ConstructionOpenDialog(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    QStringList filters;
    for (const std::string& f : setup.filters)
        filters << ToQ(f);
    const QString chosen = QFileDialog::getOpenFileName(
        parent_, QString(), QFile::decodeName(setup.startFolder.c_str()),
        filters.join(QStringLiteral(";;")));
    return QFile::encodeName(chosen).toStdString();
}

std::string QtDialogs::SaveFile() {
    return QFileDialog::getSaveFileName(parent_).toStdString();
}

}  // namespace ov
