// The span picture drawn: its magnitude axis, the nights' points and line, and the gaps
// where the comet is not up in darkness.
#include "app/span_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/picture_frame.h"

namespace varnel {

namespace {

// Used both for the columns without a magnitude and for their legend sample, so that the two
// match.
QBrush gapBrush() {
    return QBrush(QColor(0x90, 0x90, 0x90), Qt::BDiagPattern);
}
QPen curvePen() {
    return QPen(spanCurveColour(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The magnitudes the axis runs over, whole numbers around the seen ones.
struct MagnitudeRange {
    // Magnitudes run backwards: the brighter the comet, the smaller the number, so bright is the
    // lower bound and faint the upper.
    double bright = 0;
    double faint = 1;
};

// Widens the seen extremes by a quarter magnitude and then to whole numbers, so no point sits
// right on the plot's edge. Seen magnitudes from 5.1 to 7.9 give floor(4.85) = 4 and ceil(8.15) =
// 9; a single 6.0 gives 5 to 7. With no seen night the zeros give -1 to 1.
MagnitudeRange rangeOf(const std::vector<SpanNight>& nights) {
    double least = 0;
    double most = 0;
    bool any = false;
    for (const SpanNight& night : nights) {
        if (night.seenMagnitude) {
            // The first seen night replaces the starting zero instead of being compared with it;
            // otherwise magnitude 0 would always be drawn into the range.
            least = any ? std::min(least, *night.seenMagnitude) : *night.seenMagnitude;
            most = any ? std::max(most, *night.seenMagnitude) : *night.seenMagnitude;
            any = true;
        }
    }
    MagnitudeRange range{std::floor(least - 0.25), std::ceil(most + 0.25)};
    if (range.faint - range.bright < 1) {
        range.faint = range.bright + 1;
    }
    return range;
}

// Maps nights and magnitudes to places in the plot. There must be at least one night, because the
// column width divides by their number.
struct SpanAxes {
    QRectF plot;
    std::size_t nights;
    MagnitudeRange range;

    double columnWidth() const { return plot.width() / static_cast<double>(nights); }
    double x(std::size_t night) const {
        // The half puts a point in the middle of its night's column. With 10 nights over 300
        // pixels a column is 30 wide, so the first point lies 15 from the left edge and the last
        // 285.
        return plot.left() + (static_cast<double>(night) + 0.5) * columnWidth();
    }
    // Bright at the top.
    double y(double magnitude) const {
        return picture::scaled(magnitude, range.bright, range.faint, plot.top(), plot.bottom());
    }
};

void paintMagnitudeScale(QPainter& painter, const picture::Frame& frame, const SpanAxes& axes) {
    const double span = axes.range.faint - axes.range.bright;
    // Keeps the lines few: a range of 5 magnitudes is ruled at every one, 9 at every second, 13 at
    // every fifth.
    const double step = span <= 6 ? 1 : span <= 12 ? 2 : 5;
    // Starts at the first multiple of the step inside the range, so a range from 3 to 12 with step
    // 2 is ruled at 4, 6, 8, 10 and 12. The values stay whole, so the cast to int for the label
    // loses nothing.
    for (double m = std::ceil(axes.range.bright / step) * step; m <= axes.range.faint; m += step) {
        const double y = axes.y(m);
        picture::paintLeftLabel(painter, frame, y, QString::number(static_cast<int>(m)));
        painter.setPen(QPen(QColor(128, 128, 128, 110), 1));
        painter.drawLine(QPointF(axes.plot.left(), y), QPointF(axes.plot.right(), y));
    }
}

void paintDates(QPainter& painter, const picture::Frame& frame, const SpanAxes& axes,
                const std::vector<SpanNight>& nights) {
    // The room one month-day label needs, with 10 pixels to keep neighbours apart.
    const double labelWidth =
        QFontMetricsF(painter.font()).horizontalAdvance(QStringLiteral("00-00")) + 10;
    std::size_t step = 1;
    while (static_cast<double>(step) * axes.columnWidth() < labelWidth) {
        // The steps tried are 1, 2, 7, 14, 21 and so on, so sparse labels fall on the same day of
        // the week. With columns 6 pixels wide and 40 needed, 1 and 2 give 6 and 12, and 7 gives
        // 42, which fits.
        step = step == 1 ? 2 : step < 7 ? 7 : step + 7;
    }
    for (std::size_t i = 0; i < nights.size(); i += step) {
        picture::paintBottomLabel(painter, frame, axes.x(i),
                                  nights[i].date.toString(QStringLiteral("MM-dd")));
    }
}

void paintGaps(QPainter& painter, const SpanAxes& axes, const std::vector<SpanNight>& nights) {
    for (std::size_t i = 0; i < nights.size(); ++i) {
        if (!nights[i].seenMagnitude) {
            // The column's left edge, without the half that x() adds, so the hatching of
            // neighbouring gap nights joins up.
            const double left = axes.plot.left() + static_cast<double>(i) * axes.columnWidth();
            painter.fillRect(QRectF(left, axes.plot.top(), axes.columnWidth(), axes.plot.height()),
                             gapBrush());
        }
    }
}

// A line through the nights that have a magnitude, broken at each gap, and a point on each.
void paintMagnitudes(QPainter& painter, const SpanAxes& axes, const SpanPictureData& span) {
    const auto& nights = span.nights;
    QPainterPath path;
    bool drawing = false;
    for (std::size_t i = 0; i < nights.size(); ++i) {
        if (!nights[i].seenMagnitude) {
            // The next night with a magnitude then begins a new stretch with moveTo. Nights seen,
            // gap, seen, seen give a lone start, then a start and one line; the lone night shows
            // only through its point below.
            drawing = false;
            continue;
        }
        const QPointF at(axes.x(i), axes.y(*nights[i].seenMagnitude));
        drawing ? path.lineTo(at) : path.moveTo(at);
        drawing = true;
    }
    painter.setPen(curvePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // A third of the column, held between 1.5 and 3.5 pixels: a 3-pixel column gets 1.5, a 9-pixel
    // one 3, a 30-pixel one 3.5.
    const double radius = std::clamp(axes.columnWidth() / 3, 1.5, 3.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(spanCurveColour());
    for (std::size_t i = 0; i < nights.size(); ++i) {
        if (nights[i].seenMagnitude) {
            painter.drawEllipse(QPointF(axes.x(i), axes.y(*nights[i].seenMagnitude)), radius,
                                radius);
        }
    }
    // The index comes from the caller, so one past the end, or one naming a night without a
    // magnitude, draws no ring.
    if (span.best && *span.best < nights.size() && nights[*span.best].seenMagnitude) {
        const QPointF at(axes.x(*span.best), axes.y(*nights[*span.best].seenMagnitude));
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::NoBrush);
        // At radius 6 the ring stays clear of the largest point, which is 3.5.
        painter.drawEllipse(at, 6, 6);
    }
}

// A sentence across the middle of the plot, on white.
void paintNote(QPainter& painter, const picture::Frame& frame, const QString& text) {
    const QRectF box = frame.plot.adjusted(4, 4, -4, -4);
    // The white band, two text lines high about the middle, keeps the sentence readable over any
    // hatching or strips painted before it.
    painter.fillRect(
        QRectF(box.left(), box.center().y() - frame.lineHeight, box.width(), 2 * frame.lineHeight),
        Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Partly transparent, so hatching under the strip still shows through.
QColor detectableNightShade() {
    return {0x70, 0xe0, 0x90, 120};
}

// A strip along the plot's bottom under each night with a detectable minute.
void paintDetectableNights(QPainter& painter, const SpanAxes& axes,
                           const std::vector<SpanNight>& nights) {
    // A twelfth of the plot's height but at least 4 pixels: 20 in a plot 240 high, 4 in one 36
    // high.
    const double height = std::max(4.0, axes.plot.height() / 12);
    for (std::size_t i = 0; i < nights.size(); ++i) {
        if (nights[i].detectable) {
            const double left = axes.plot.left() + static_cast<double>(i) * axes.columnWidth();
            painter.fillRect(QRectF(left, axes.plot.bottom() - height, axes.columnWidth(), height),
                             detectableNightShade());
        }
    }
}

// The first two samples are always listed; the other two only when the caller says the span has
// them. The frame is laid out around this list, so it has to be ready before any axis exists.
std::vector<picture::LegendEntry> spanLegend(bool withBest, bool withDetectable) {
    using Sample = picture::LegendEntry::Sample;
    std::vector<picture::LegendEntry> legend = {
        {Sample::line, curvePen(), {}, QStringLiteral("Seen magnitude at the night's best")},
        {Sample::brush, QPen(Qt::black, 1), gapBrush(), QStringLiteral("Not up in darkness")},
    };
    if (withBest) {
        legend.push_back({Sample::circle, QPen(Qt::black, 1.5), {}, QStringLiteral("Best night")});
    }
    if (withDetectable) {
        legend.push_back({Sample::brush, QPen(Qt::NoPen), QBrush(detectableNightShade()),
                          QStringLiteral("Detectable that night")});
    }
    return legend;
}

}  // namespace

QColor spanCurveColour() {
    return {0xd0, 0x60, 0x00};
}

void paintSpanPicture(QPainter& painter, const QRectF& area, const SpanPictureData& span) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    picture::paintGround(painter, area);
    const bool anyDetectable = std::any_of(span.nights.begin(), span.nights.end(),
                                           [](const SpanNight& n) { return n.detectable; });
    const std::vector<picture::LegendEntry> legend =
        spanLegend(span.best.has_value(), anyDetectable);
    const picture::Frame frame =
        picture::frameFor(area, QFontMetricsF(painter.font()), QStringLiteral("-00"), legend);
    // An empty span has no column width to compute, so it gets only the ground, the outline and
    // the legend.
    if (!span.nights.empty()) {
        const SpanAxes axes{frame.plot, span.nights.size(), rangeOf(span.nights)};
        // With a note the magnitudes are missing for another reason, and hatching would wrongly
        // say the comet was not up.
        if (span.note.isEmpty()) {
            paintGaps(painter, axes, span.nights);
        }
        paintDetectableNights(painter, axes, span.nights);
        // Tests whether a magnitude is present, not its value, so a night at magnitude 0 counts as
        // seen.
        const bool anySeen = std::any_of(span.nights.begin(), span.nights.end(),
                                         [](const SpanNight& n) { return n.seenMagnitude; });
        // The note goes first: when there is one, no magnitudes are drawn, even if some nights
        // have them.
        if (!span.note.isEmpty()) {
            paintNote(painter, frame, span.note);
        } else if (anySeen) {
            paintMagnitudeScale(painter, frame, axes);
            painter.save();
            // The clip reaches 8 pixels past the plot so that the best night's ring is not cut at
            // the edge when columns are narrow. The inner save and restore lift it again before
            // the dates are drawn below the plot.
            painter.setClipRect(frame.plot.adjusted(-8, -8, 8, 8));
            paintMagnitudes(painter, axes, span);
            painter.restore();
        } else {
            paintNote(painter, frame, QStringLiteral("Not up in darkness on any of these nights"));
        }
        paintDates(painter, frame, axes, span.nights);
    }
    // Drawn after the hatching and strips, which fill up to the plot's edge and would otherwise
    // cover it.
    picture::paintOutline(painter, frame);
    picture::paintLegend(painter, frame);
    painter.restore();
}

SpanPicture::SpanPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("spanPicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SpanPicture::setSpan(SpanPictureData span) {
    span_ = std::move(span);
    // Only asks for a repaint; the new span is drawn when Qt next delivers a paint event.
    update();
}

QSize SpanPicture::sizeHint() const {
    return {520, 220};
}

QSize SpanPicture::minimumSizeHint() const {
    return {260, 150};
}

void SpanPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is laid out afresh from the current size at each paint, so resizing needs no
    // handling of its own.
    paintSpanPicture(painter, QRectF(rect()), span_);
}

}  // namespace varnel
