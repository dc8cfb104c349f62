#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace varnel {

namespace {

QPixmap drawnWindow(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int margin = size / 8;
    const QRect frame(margin, margin + size / 16, size - 2 * margin, size - 2 * margin - size / 8);
    const int titleHeight = std::max(3, size / 6);
    painter.fillRect(frame, QColor(0xf4, 0xf4, 0xf4));
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), titleHeight),
                     QColor(0x2a, 0x5d, 0xb0));
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    return pixmap;
}

}  // namespace

QIcon applicationIcon() {
    QIcon drawn;
    drawn.addPixmap(drawnWindow(16));
    drawn.addPixmap(drawnWindow(32));
    return QIcon::fromTheme(QStringLiteral("application-x-executable"), drawn);
}

}  // namespace varnel
