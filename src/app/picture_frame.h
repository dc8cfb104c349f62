// What the night and span pictures share: the white ground, the plot's frame and labels,
// and the legend.
#pragma once

#include <QBrush>
#include <QPen>
#include <QRectF>
#include <QString>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace varnel::picture {

// What the pictures of a comet's nights have in common: a white ground and black text
// whatever the desktop's colours, so they read like a printed chart; an area for the
// plot with the labels of its axes at the left and below, and a legend under them that
// tells each line by its dash and shape, not only by its colour.

struct LegendEntry {
    enum class Sample { line, circle, brush };
    Sample sample = Sample::line;
    QPen pen;
    QBrush brush;  // for `brush`
    QString text;
};

// Where the plot, the labels under it and the legend go in `area`.
struct Frame {
    QRectF area;
    QRectF plot;
    QRectF xLabels;
    std::vector<std::vector<const LegendEntry*>> legendLines;
    double lineHeight = 0;
};

// The frame for a picture whose left labels are no wider than `widestLeftLabel`; the
// legend is broken into as many lines as its width needs.
Frame frameFor(const QRectF& area, const QFontMetricsF& metrics, const QString& widestLeftLabel,
               const std::vector<LegendEntry>& legend);

// The white ground, and after the plot's content its outline and the legend.
void paintGround(QPainter& painter, const QRectF& area);
void paintOutline(QPainter& painter, const Frame& frame);
void paintLegend(QPainter& painter, const Frame& frame);

// A label at the left of the plot, centred on `y`, and one under it, centred on `x`, each
// with its tick.
void paintLeftLabel(QPainter& painter, const Frame& frame, double y, const QString& text);
void paintBottomLabel(QPainter& painter, const Frame& frame, double x, const QString& text);

// `value` from [from, to] onto [pixelFrom, pixelTo].
inline double scaled(double value, double from, double to, double pixelFrom, double pixelTo) {
    return pixelFrom + (value - from) / (to - from) * (pixelTo - pixelFrom);
}

}  // namespace varnel::picture
