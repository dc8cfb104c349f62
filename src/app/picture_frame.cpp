// The pictures' frame: the legend broken into lines, the plot's outline, labels and ticks.
#include "app/picture_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace varnel::picture {

namespace {

// Lays out and draws what surrounds a picture's plot. `frameFor` works out from the font's metrics
// where the plot, the labels and the legend lines go, and the paint functions read their positions
// from that frame. The painter's font must be the one measured, since legend texts are measured
// again while drawing. The frame points into the caller's legend, which must therefore stay alive
// and unchanged until `paintLegend` is done.
constexpr double padding = 6;
constexpr double sampleWidth = 22;
constexpr double entryGap = 14;

double entryWidth(const QFontMetricsF& metrics, const LegendEntry& entry) {
    return sampleWidth + padding / 2 + metrics.horizontalAdvance(entry.text);
}

// Fills each line until the next entry would not fit. With a width of 200 and entries of 80, 90
// and 60, the first two take 80 + 14 + 90 = 184, and the third would reach 258, so it starts a new
// line. An entry wider than `width` gets a line to itself and runs over; an empty legend gives no
// lines.
std::vector<std::vector<const LegendEntry*>> legendLines(const QFontMetricsF& metrics,
                                                         const std::vector<LegendEntry>& legend,
                                                         double width) {
    std::vector<std::vector<const LegendEntry*>> lines;
    double used = 0;
    for (const LegendEntry& entry : legend) {
        const double needed = entryWidth(metrics, entry);
        if (lines.empty() || (used > 0 && used + entryGap + needed > width)) {
            lines.emplace_back();
            used = 0;
        }
        used += (used > 0 ? entryGap : 0) + needed;
        // `entry` is a reference, so this is the address of the caller's element, not of a loop
        // copy.
        lines.back().push_back(&entry);
    }
    return lines;
}

// The entry's pen and brush are undone at the end, so they don't leak into the text drawn next.
void paintSample(QPainter& painter, const LegendEntry& entry, const QRectF& box) {
    painter.save();
    painter.setPen(entry.pen);
    const QPointF middle = box.center();
    switch (entry.sample) {
        case LegendEntry::Sample::line:
            painter.drawLine(QPointF(box.left(), middle.y()), QPointF(box.right(), middle.y()));
            break;
        case LegendEntry::Sample::circle:
            painter.setBrush(entry.brush);
            painter.drawEllipse(middle, box.height() / 3, box.height() / 3);
            break;
        case LegendEntry::Sample::brush: {
            const QRectF swatch(box.left() + 2, box.top() + 2, box.width() - 4, box.height() - 4);
            painter.fillRect(swatch, entry.brush);
            painter.drawRect(swatch);
            break;
        }
    }
    painter.restore();
}

}  // namespace

Frame frameFor(const QRectF& area, const QFontMetricsF& metrics, const QString& widestLeftLabel,
               const std::vector<LegendEntry>& legend) {
    Frame frame;
    frame.area = area;
    frame.lineHeight = metrics.height();
    const double left =
        area.left() + padding + metrics.horizontalAdvance(widestLeftLabel) + padding;
    // Leaves room for the right half of a two-digit label centred on the plot's right edge.
    const double right =
        area.right() - padding - metrics.horizontalAdvance(QStringLiteral("00")) / 2;
    frame.legendLines = legendLines(metrics, legend, area.width() - 2 * padding);
    const double legendHeight = static_cast<double>(frame.legendLines.size()) * frame.lineHeight;
    const double bottom =
        area.bottom() - padding - legendHeight - padding - frame.lineHeight - padding / 2;
    // Half a line is kept free so that a left label centred on the top edge stays inside the area.
    const double top = area.top() + padding + frame.lineHeight / 2;
    // In an area too low for everything the plot keeps a height of 1 instead of turning upside
    // down.
    frame.plot = QRectF(QPointF(left, top), QPointF(right, std::max(top + 1, bottom)));
    frame.xLabels =
        QRectF(area.left(), frame.plot.bottom() + padding / 2, area.width(), frame.lineHeight);
    return frame;
}

void paintGround(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, Qt::white);
}

void paintOutline(QPainter& painter, const Frame& frame) {
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    // The outline comes after the plot's content, which a filled rectangle would cover.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.plot);
    painter.restore();
}

// Steps by the same widths and gaps as `legendLines` counted; change one and the other must
// follow, or lines run past the edge.
void paintLegend(QPainter& painter, const Frame& frame) {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    double y = frame.xLabels.bottom() + padding;
    for (const auto& line : frame.legendLines) {
        double x = frame.xLabels.left() + padding;
        for (const LegendEntry* entry : line) {
            paintSample(painter, *entry, QRectF(x, y, sampleWidth, frame.lineHeight));
            x += sampleWidth + padding / 2;
            painter.setPen(Qt::black);
            const double width = metrics.horizontalAdvance(entry->text);
            // The extra 1 keeps rounding from cutting the text; it is left out of the step to the
            // next entry.
            painter.drawText(QRectF(x, y, width + 1, frame.lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, entry->text);
            x += width + entryGap;
        }
        y += frame.lineHeight;
    }
    painter.restore();
}

void paintLeftLabel(QPainter& painter, const Frame& frame, double y, const QString& text) {
    painter.save();
    painter.setPen(Qt::black);
    // The text ends 6 left of the plot, and the tick takes the nearer 3 of that gap.
    const QRectF box(frame.area.left(), y - frame.lineHeight / 2,
                     frame.plot.left() - padding - frame.area.left(), frame.lineHeight);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    painter.drawLine(QPointF(frame.plot.left() - padding / 2, y), QPointF(frame.plot.left(), y));
    painter.restore();
}

void paintBottomLabel(QPainter& painter, const Frame& frame, double x, const QString& text) {
    painter.save();
    painter.setPen(Qt::black);
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    // Labels are not checked against their neighbours, so the caller must space them.
    painter.drawText(QRectF(x - width / 2 - 1, frame.xLabels.top(), width + 2, frame.lineHeight),
                     Qt::AlignCenter, text);
    painter.drawLine(QPointF(x, frame.plot.bottom()),
                     QPointF(x, frame.plot.bottom() + padding / 2));
    painter.restore();
}

}  // namespace varnel::picture
