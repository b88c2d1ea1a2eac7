// The chooser: a list dialog whose items may show a palette colour or a point mark.
#include "platform/qt/chooser_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "render/figure_drawing.h"

namespace ov {
namespace {

// Both swatches and marks are drawn on 24 by 24 pixel icons, and the mark is centred at pixel (12,
// 12).
constexpr int kIconPx = 24;

QString ToQ(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The mark as the figure draws it, in black on the background, one world unit a pixel.
QIcon MarkIcon(int mark) {
    RecordingCanvas canvas;
    Settings settings;
    // With one world unit per pixel, the canvas coordinates DrawPoint records are pixel offsets
    // from the point at the origin.
    settings.dp = 1;
    RecordingAlerts alerts;
    PointRec p;
    p.chk = kTrue;
    p.color = 7;
    // attr1 carries the mark type to DrawPoint. The point stays at the default position.
    p.attr1 = static_cast<i16>(mark);
    // DrawPoint draws into the recording canvas, and the recorded calls are replayed with QPainter
    // below.
    DrawPoint(p, {canvas, settings, alerts});
    QPixmap pixmap(kIconPx, kIconPx);
    pixmap.fill(ToQColor(kBackground));
    QPainter painter(&pixmap);
    // Maps world coordinates, with y pointing up, to pixel coordinates, with y pointing down,
    // about the centre: world (3, 2) becomes pixel (15, 10).
    const auto at = [](Vec2 v) { return QPointF(kIconPx / 2 + v.x, kIconPx / 2 - v.y); };
    for (const RecordingCanvas::Call& c : canvas.calls) {
        painter.setPen(ToQColor(c.color));
        switch (c.op) {
            case RecordingCanvas::Op::Line:
                painter.drawLine(at(c.a), at(c.b));
                break;
            case RecordingCanvas::Op::Rect:
                // The y flip can swap the corners, so the rectangle is normalized to get a
                // positive width and height.
                painter.drawRect(QRectF(at(c.a), at(c.b)).normalized());
                break;
            case RecordingCanvas::Op::FillRect:
                painter.fillRect(QRectF(at(c.a), at(c.b)).normalized(), ToQColor(c.color));
                break;
            case RecordingCanvas::Op::Circle:
                painter.drawEllipse(at(c.a), c.radius, c.radius);
                break;
            case RecordingCanvas::Op::Pixel:
                painter.drawPoint(at(c.a));
                break;
            // Canvas operations that are not listed here are dropped from the icon.
            default:
                break;
        }
    }
    return QIcon(pixmap);
}

QIcon SwatchIcon(int color) {
    RecordingAlerts alerts;
    QPixmap pixmap(kIconPx, kIconPx);
    // Any alert PaletteColor raises goes to this local recorder and is lost when the function
    // returns.
    pixmap.fill(ToQColor(PaletteColor(static_cast<i16>(color), alerts)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel frame along the outer edge, so light colours stand out from the list's
    // background.
    painter.drawRect(0, 0, kIconPx - 1, kIconPx - 1);
    return QIcon(pixmap);
}

}  // namespace

std::optional<int> ShowChooser(QWidget* parent, const ChoiceList& list) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("chooser"));
    dialog.setWindowTitle(ToQ(list.title));
    // The layout and the widgets added to it belong to the dialog, which is on the stack, so they
    // are deleted when it goes out of scope.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(ToQ(list.prompt)));
    auto* items = new QListWidget;
    items->setIconSize(QSize(kIconPx, kIconPx));
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        auto* item = new QListWidgetItem(ToQ(list.items[i]), items);
        // An item gets an icon only when values has an entry at its index; items past the end of
        // values show text only.
        if (i < list.values.size() && list.look == ChoiceLook::Colors)
            item->setIcon(SwatchIcon(list.values[i]));
        if (i < list.values.size() && list.look == ChoiceLook::Marks)
            item->setIcon(MarkIcon(list.values[i]));
    }
    // The item given by list.current starts selected, so plain OK accepts the offered choice.
    items->setCurrentRow(list.current);
    layout->addWidget(items);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating an item, for example by double-clicking it or pressing Enter, accepts the dialog
    // just as OK does.
    QObject::connect(items, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    // The height grows by 28 pixels per item and is capped at 480: 5 items give 260, and 13 items
    // would give 484, so they get 480.
    dialog.resize(dialog.sizeHint().width() + 40, std::min(480, 120 + 28 * items->count()));
    // OK with no row selected counts as a cancel. The items were added in list order, so the row
    // is the index into list.items.
    if (dialog.exec() != QDialog::Accepted || items->currentRow() < 0) return std::nullopt;
    return items->currentRow();
}

}  // namespace ov
