// The About box: program name, version and the development-version notice.
#include "ui/qt/about_box.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ov {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Orvantaのバージョン情報"));
    // The box is modeless, so the main window stays usable while it is open.
    setModal(false);

    auto* name = new QLabel(QStringLiteral("Orvanta"), this);
    name->setObjectName(QStringLiteral("AboutName"));
    QFont big = name->font();
    // The name is drawn at one and a half times the label's own size, so a 10 pt font becomes 15
    // pt bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    name->setFont(big);

    auto* version = new QLabel(QStringLiteral("version 0.1(開発途上中)"), this);
    version->setObjectName(QStringLiteral("AboutVersion"));

    auto* notice = new QLabel(
        QStringLiteral(
            "このソフトウェアは開発途上の版です。\nご意見をいただくために配布しています。"),
        this);
    notice->setObjectName(QStringLiteral("AboutNotice"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("AboutOK"));
    // OK only accepts, which hides the box without deleting it, so it can be shown again.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Because the layout is given this, it becomes the dialog's layout, stacking the four widgets
    // top to bottom.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(notice);
    layout->addWidget(buttons);
}

}  // namespace ov
