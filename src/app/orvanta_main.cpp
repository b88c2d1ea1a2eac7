// orvanta: the desktop program. An optional FILE is loaded as if chosen in the open dialog.
#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "ui/qt/ov_win.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        std::fputs("usage: orvanta [FILE]\n", stderr);
        return 2;
    }
    ov::OVwin win;
    win.show();
    if (args.size() == 2) win.State().LoadCommand(args[1].toStdString());
    return QApplication::exec();
}
