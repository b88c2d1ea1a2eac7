// orvanta: the desktop program. An optional FILE is loaded as if chosen in the open dialog.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "platform/qt/qt_japanese.h"
#include "ui/load_messages.h"
#include "ui/qt/ov_win.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        std::fputs("usage: orvanta [FILE]\n", stderr);
        return 2;
    }
    if (!ov::InstallJapanese(app))
        std::fputs(
            "orvanta: Qt's Japanese translations (qtbase_ja.qm) are not installed; the "
            "file dialog and the dialog buttons stay English\n",
            stderr);
    ov::OVwin win;
    win.show();
    if (args.size() == 2) ov::LoadStartFile(win.State(), QFile::encodeName(args[1]).toStdString());
    return QApplication::exec();
}
