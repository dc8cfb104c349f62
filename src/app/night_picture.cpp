// The night picture: the sky's darkness over a night, and the comet's and the Moon's
// altitudes drawn with QPainter.
#include "app/night_picture.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/picture_frame.h"
#include "app/qt_moments.h"

namespace varnel {

namespace {

// Paints one night: bands of sky with the altitude curves over them and, when there are
// magnitudes, a second panel below that compares the seen with the faintest detectable.
// paintNightPicture builds the legend first, because the frame is laid out with it, then derives
// the axes from the frame, and the painting helpers place everything through those axes.
// nightPictureAxes goes through the same layout without painting, so its positions agree with the
// picture for the same area, font and night. The widget holds just the night and the time zone,
// and repaints when either is set.
QString skyName(SkyKind kind) {
    switch (kind) {
        case SkyKind::day:
            return QStringLiteral("Day");
        case SkyKind::civilTwilight:
            return QStringLiteral("Civil twilight");
        case SkyKind::twilight:
            return QStringLiteral("Nautical twilight");
        case SkyKind::astronomicalTwilight:
            return QStringLiteral("Astronomical twilight");
        case SkyKind::dark:
            return QStringLiteral("Dark");
    }
    return {};
}

// Tells where white lettering is readable. Civil twilight is left out because its shade is light
// enough for black.
bool isDarkGround(SkyKind kind) {
    return kind == SkyKind::twilight || kind == SkyKind::astronomicalTwilight ||
           kind == SkyKind::dark;
}

QPen cometPen() {
    return QPen(cometCurveColour(), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
QPen moonPen() {
    return QPen(QColor(0x8c, 0x8c, 0x8c), 2, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
}
QPen limitPen() {
    return QPen(QColor(0xe0, 0x30, 0x50), 1.5, Qt::DashDotLine, Qt::FlatCap);
}
QPen bestPen() {
    return QPen(Qt::black, 1.5);
}
QPen seenPen() {
    return QPen(cometCurveColour(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
QPen faintestPen() {
    return QPen(QColor(0x50, 0xd8, 0xf8), 2, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
}
// Partly transparent, so the bands of sky under a detectable stretch still show through.
QColor detectableShade() {
    return {0x70, 0xf0, 0x90, 110};
}

QString magnitudeText(double magnitude) {
    return QString::number(static_cast<int>(std::lround(magnitude)));
}

QString degrees(double value) {
    return QString::number(static_cast<int>(std::lround(value))) + QStringLiteral("\u00B0");
}

// The sky's bands behind `plot`, the altitude panel or the magnitude panel under it: both
// span the same times.
void paintBands(QPainter& painter, const NightPictureAxes& axes, const QRectF& plot,
                const std::vector<SkySpan>& sky, bool named) {
    // The whole panel starts in the day's colour, so times that no span covers read as day.
    painter.fillRect(plot, skyColour(SkyKind::day));
    const QFontMetricsF metrics(painter.font());
    for (const SkySpan& span : sky) {
        // Spans are cut to the panel's sides; one that lies wholly outside ends with right <= left
        // and is skipped.
        const double left = std::max(plot.left(), axes.x(span.from));
        const double right = std::min(plot.right(), axes.x(span.to));
        if (right <= left) {
            continue;
        }
        const QRectF band(QPointF(left, plot.top()), QPointF(right, plot.bottom()));
        painter.fillRect(band, skyColour(span.kind));
        if (!named) {
            continue;
        }
        // Named where there is room, so the bands read without their shades.
        const QString name = skyName(span.kind);
        if (metrics.horizontalAdvance(name) + 6 <= band.width()) {
            painter.setPen(isDarkGround(span.kind) ? Qt::white : Qt::black);
            painter.drawText(band.adjusted(0, 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, name);
        }
    }
}

void paintAltitudes(QPainter& painter, const NightPictureAxes& axes,
                    const std::vector<AltitudeSample>& samples, const QPen& pen) {
    // One sample alone gives no line, and with none at all front() below would be undefined.
    if (samples.size() < 2) {
        return;
    }
    QPainterPath path(
        QPointF(axes.x(samples.front().time), axes.altitudeY(samples.front().altitude)));
    for (std::size_t i = 1; i < samples.size(); ++i) {
        path.lineTo(axes.x(samples[i].time), axes.altitudeY(samples[i].altitude));
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void paintBest(QPainter& painter, const NightPictureAxes& axes, const AltitudeSample& best,
               const QTimeZone& zone) {
    const QPointF at(axes.x(best.time), axes.altitudeY(best.altitude));
    painter.setPen(bestPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 6, 6);
    const QString text =
        QStringLiteral("Best ") +
        momentOfJulianDate(best.time).toTimeZone(zone).toString(QStringLiteral("HH:mm"));
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text) + 2;
    // Beside the mark, on the side with room, and below it when it is near the top.
    double left = at.x() + 9;
    // For a panel ending at 500, a mark at 480 and a text 60 wide, the right side would reach 549,
    // so the box goes left and starts at 411.
    if (left + width > axes.altitudePlot.right()) {
        left = at.x() - 9 - width;
    }
    // The box normally ends 4 above the mark's centre; where it would cross the panel's top it
    // starts 4 below the centre instead.
    const double top = at.y() - metrics.height() - 4 < axes.altitudePlot.top()
                           ? at.y() + 4
                           : at.y() - metrics.height() - 4;
    const QRectF box(left, top, width, metrics.height());
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

void paintHours(QPainter& painter, const picture::Frame& frame, const NightPictureAxes& axes,
                const QTimeZone& zone) {
    const QFontMetricsF metrics(painter.font());
    // Times are Julian dates, counted in days, so an hour is 1/24.
    const double hourWidth = axes.x(axes.from + 1.0 / 24) - axes.x(axes.from);
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00:00")) + 8;
    int step = 1;
    // The step runs through 1, 2, 3, 6 and 12, all divisors of 24, so the labels fall on the same
    // hours each day. With hours 20 wide and labels needing 48, it stops at 3, which gives 60. The
    // limit of 12 also ends the loop when an hour has no width.
    while (step < 12 && step * hourWidth < labelWidth) {
        step = step < 3 ? step + 1 : step * 2;
    }
    // The whole hours of the local clock, counted in seconds of UT so that a change of the
    // clock in the night neither stops nor repeats them; labelled every `step` hours.
    const QDateTime start = momentOfJulianDate(axes.from);
    const qint64 offset = start.toTimeZone(zone).offsetFromUtc();
    const qint64 localStart = start.toSecsSinceEpoch() + offset;
    // Rounds up to a whole hour on the local clock, then goes back to UT. A local start of 20:10
    // becomes 21:00, while exactly 20:00 stays. Working in local seconds matters for zones whose
    // offset is not a whole number of hours.
    qint64 hour = (localStart + 3599) / 3600 * 3600 - offset;
    // The counter runs over hours, labelled or not, so at most 49 are looked at however long the
    // span is.
    for (int labels = 0; labels <= 48; ++labels, hour += 3600) {
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(hour, QTimeZone::utc());
        const double time = julianDateOf(moment);
        if (time > axes.to) {
            break;
        }
        // Converted anew for each hour, so labels after a change of the clock show the new local
        // time; the offset taken at the start serves only to find the first hour.
        const QDateTime local = moment.toTimeZone(zone);
        if (local.time().hour() % step == 0) {
            picture::paintBottomLabel(painter, frame, axes.x(time),
                                      local.toString(QStringLiteral("HH:mm")));
        }
    }
}

void paintAltitudeScale(QPainter& painter, const picture::Frame& frame,
                        const NightPictureAxes& axes) {
    for (int altitude = 0; altitude <= 90; altitude += 30) {
        const double y = axes.altitudeY(altitude);
        picture::paintLeftLabel(painter, frame, y, degrees(altitude));
        // Only 30 and 60 get a line, as 0 and 90 lie on the panel's edges.
        if (altitude > 0 && altitude < 90) {
            painter.setPen(QPen(QColor(128, 128, 128, 110), 1));
            painter.drawLine(QPointF(axes.altitudePlot.left(), y),
                             QPointF(axes.altitudePlot.right(), y));
        }
    }
}

// The seen magnitude and the faintest detectable through the night, the detectable
// stretches shaded: where the comet's curve stands above the other, it can be seen.
void paintMagnitudes(QPainter& painter, const picture::Frame& frame, const NightPictureAxes& axes,
                     const NightPictureData& night) {
    // The bands go unnamed here because the altitude panel above already names them over the same
    // times.
    paintBands(painter, axes, axes.magnitudePlot, night.sky, false);
    const double span = axes.faintest - axes.brightest;
    // A span of 5 gets a line at each magnitude, 10 at every second and 14 at every fourth. The
    // steps are whole numbers, so magnitudeText loses nothing by rounding.
    const double step = span > 12 ? 4 : span > 6 ? 2 : 1;
    // Starts at the first multiple of the step inside the axis: with the brightest at 7 and a step
    // of 2, ceil(3.5) * 2 gives 8.
    for (double m = std::ceil(axes.brightest / step) * step; m <= axes.faintest; m += step) {
        const double y = axes.magnitudeY(m);
        picture::paintLeftLabel(painter, frame, y, magnitudeText(m));
        painter.setPen(QPen(QColor(128, 128, 128, 110), 1));
        painter.drawLine(QPointF(axes.magnitudePlot.left(), y),
                         QPointF(axes.magnitudePlot.right(), y));
    }
    // The clip keeps stretches and curves within the panel. It is lifted again before the outline,
    // whose pen straddles the panel's edge and would otherwise lose its outer half.
    painter.save();
    painter.setClipRect(axes.magnitudePlot);
    for (const NightPictureData::Stretch& s : night.detectable) {
        painter.fillRect(QRectF(QPointF(axes.x(s.from), axes.magnitudePlot.top()),
                                QPointF(axes.x(s.to), axes.magnitudePlot.bottom())),
                         detectableShade());
    }
    // Draws one of the two magnitudes, chosen by `value`, as a single path that may consist of
    // several pieces.
    const auto curve = [&](auto value, const QPen& pen) {
        QPainterPath path;
        double last = 0;
        for (const NightPictureData::Magnitudes& m : night.magnitudes) {
            const QPointF point(axes.x(m.time), axes.magnitudeY(value(m)));
            // A gap of more than a minute or two is the comet below the horizon.
            if (path.elementCount() == 0 || m.time - last > 2.5 / 1440) {
                // In days, 2.5 / 1440 is two and a half minutes: samples 2 minutes apart are
                // joined, while samples 10 minutes apart start a new piece and leave the gap
                // blank.
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
            last = m.time;
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    };
    // The seen magnitude is drawn second, so it lies on top where the curves cross.
    curve([](const auto& m) { return m.faintest; }, faintestPen());
    curve([](const auto& m) { return m.seen; }, seenPen());
    painter.restore();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(axes.magnitudePlot);
}

std::vector<picture::LegendEntry> nightLegend(const NightPictureData& night) {
    using Sample = picture::LegendEntry::Sample;
    std::vector<picture::LegendEntry> legend;
    // The bands carry their names only where there is room: the legend names them all.
    for (SkyKind kind : {SkyKind::day, SkyKind::civilTwilight, SkyKind::twilight,
                         SkyKind::astronomicalTwilight, SkyKind::dark}) {
        legend.push_back(
            {Sample::brush, QPen(Qt::black, 1), QBrush(skyColour(kind)), skyName(kind)});
    }
    legend.insert(legend.end(),
                  {
                      {Sample::line, cometPen(), {}, QStringLiteral("Comet")},
                      {Sample::line, moonPen(), {}, QStringLiteral("Moon")},
                      {Sample::line,
                       limitPen(),
                       {},
                       QStringLiteral("Lowest altitude, ") + degrees(night.lowestAltitude)},
                  });
    // The entries from here on depend on the same data as the painting, so the legend does not
    // explain a mark or curve that this night lacks.
    if (night.best) {
        legend.push_back({Sample::circle, bestPen(), {}, QStringLiteral("Best moment")});
    }
    if (!night.magnitudes.empty()) {
        legend.push_back({Sample::line, seenPen(), {}, QStringLiteral("Seen magnitude")});
        legend.push_back({Sample::line,
                          faintestPen(),
                          {},
                          QStringLiteral("Limiting magnitude less the reserve, ") +
                              QString::number(night.reserve, 'f', 1)});
        legend.push_back({Sample::brush, QPen(Qt::NoPen), QBrush(detectableShade()),
                          QStringLiteral("Detectable")});
    }
    return legend;
}

// The frame's legend lines point into `legend`, which has to outlive the frame: a
// temporary legend is refused.
picture::Frame nightFrame(const QRectF& area, const QFont& font,
                          const std::vector<picture::LegendEntry>& legend) {
    return picture::frameFor(area, QFontMetricsF(font), QStringLiteral("90\u00B0"), legend);
}
picture::Frame nightFrame(const QRectF&, const QFont&,
                          std::vector<picture::LegendEntry>&&) = delete;

NightPictureAxes axesIn(const picture::Frame& frame, const QFont& font,
                        const NightPictureData& night) {
    NightPictureAxes axes;
    axes.from = night.from;
    axes.to = night.to;
    axes.altitudePlot = frame.plot;
    // Without magnitudes the altitude panel keeps the whole plot and magnitudePlot stays empty,
    // which is what paintNightPicture tests to choose between one panel and two.
    if (night.magnitudes.empty()) {
        return axes;
    }
    const double gap = QFontMetricsF(font).height() * 0.6;
    // The gap comes off first, then the altitudes get 55 percent: a plot 310 high with a gap of 10
    // gives them 165 and leaves 135 for the magnitudes.
    const double altitudeHeight = (frame.plot.height() - gap) * 0.55;
    axes.altitudePlot.setHeight(altitudeHeight);
    axes.magnitudePlot = QRectF(QPointF(frame.plot.left(), frame.plot.top() + altitudeHeight + gap),
                                frame.plot.bottomRight());
    // Both limits start from a real sample, which the check for an empty list above makes
    // possible, and then widen over both curves so that neither leaves the panel.
    double brightest = night.magnitudes.front().seen;
    double faintest = brightest;
    for (const NightPictureData::Magnitudes& m : night.magnitudes) {
        brightest = std::min({brightest, m.seen, m.faintest});
        faintest = std::max({faintest, m.seen, m.faintest});
    }
    // Leaves at least half a magnitude of room at each end, on whole numbers: 7.8 to 11.2 becomes
    // 7 to 12. Two flat curves at 8.5 would give 8 to 9, so the axis is widened to 10 to span at
    // least 2.
    axes.brightest = std::floor(brightest - 0.5);
    axes.faintest = std::max(std::ceil(faintest + 0.5), axes.brightest + 2);
    return axes;
}

}  // namespace

// The altitude panel's sides serve both panels, since axesIn gives them the same left and right.
double NightPictureAxes::x(double time) const {
    return picture::scaled(time, from, to, altitudePlot.left(), altitudePlot.right());
}

// The bottom comes first because y grows downwards: altitude 0 lies on the lower edge and 90 on
// the upper.
double NightPictureAxes::altitudeY(double altitude) const {
    return picture::scaled(altitude, 0, 90, altitudePlot.bottom(), altitudePlot.top());
}

// Here the smaller value goes to the top, as a smaller magnitude is brighter; a comet above the
// limiting curve is therefore brighter than the limit.
double NightPictureAxes::magnitudeY(double magnitude) const {
    return picture::scaled(magnitude, brightest, faintest, magnitudePlot.top(),
                           magnitudePlot.bottom());
}

// `font` has to be the painter's font for these axes to match the painted picture, because the
// layout is measured with it.
NightPictureAxes nightPictureAxes(const QRectF& area, const QFont& font,
                                  const NightPictureData& night) {
    const std::vector<picture::LegendEntry> legend = nightLegend(night);
    return axesIn(nightFrame(area, font, legend), font, night);
}

QColor skyColour(SkyKind kind) {
    switch (kind) {
        case SkyKind::day:
            return {0xf4, 0xf1, 0xe4};
        case SkyKind::civilTwilight:
            return {0xb8, 0xc4, 0xd8};
        case SkyKind::twilight:
            return {0x4a, 0x5c, 0x84};
        case SkyKind::astronomicalTwilight:
            return {0x2c, 0x38, 0x5c};
        case SkyKind::dark:
            return {0x14, 0x1c, 0x38};
    }
    return Qt::white;
}

QColor cometCurveColour() {
    return {0xf0, 0x80, 0x10};
}

void paintNightPicture(QPainter& painter, const QRectF& area, const NightPictureData& night,
                       const QTimeZone& zone) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    picture::paintGround(painter, area);
    // Held in a local variable until the end, because paintLegend still reads these entries
    // through the frame.
    const std::vector<picture::LegendEntry> legend = nightLegend(night);
    const picture::Frame frame = nightFrame(area, painter.font(), legend);
    // Written as a negation so that a NaN time also ends here. An empty or reversed night gets the
    // ground and the outline only, and the painter's state is restored on this way out too.
    if (!(night.to > night.from)) {
        picture::paintOutline(painter, frame);
        painter.restore();
        return;
    }
    const NightPictureAxes axes = axesIn(frame, painter.font(), night);
    paintBands(painter, axes, axes.altitudePlot, night.sky, true);
    paintAltitudeScale(painter, frame, axes);

    // An inner save, so the clip to the plot ends before the magnitude panel, the hours and the
    // legend are painted.
    painter.save();
    painter.setClipRect(frame.plot);
    const double limit = axes.altitudeY(night.lowestAltitude);
    painter.setPen(limitPen());
    painter.drawLine(QPointF(axes.altitudePlot.left(), limit),
                     QPointF(axes.altitudePlot.right(), limit));
    // Later drawing covers earlier: the comet's curve lies over the Moon's, and the mark of the
    // best moment over both.
    paintAltitudes(painter, axes, night.moon, moonPen());
    paintAltitudes(painter, axes, night.comet, cometPen());
    if (night.best) {
        paintBest(painter, axes, *night.best, zone);
    }
    painter.restore();

    if (!axes.magnitudePlot.isEmpty()) {
        paintMagnitudes(painter, frame, axes, night);
    }
    paintHours(painter, frame, axes, zone);
    if (axes.magnitudePlot.isEmpty()) {
        picture::paintOutline(painter, frame);
    } else {
        // With two panels each gets its own rectangle, so the gap between them stays open;
        // paintMagnitudes has already drawn the lower one.
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(axes.altitudePlot);
    }
    picture::paintLegend(painter, frame);
    painter.restore();
}

// Hours are shown in the system's time zone until setTimeZone is called.
NightPicture::NightPicture(QWidget* parent) : QWidget(parent), zone_(QTimeZone::systemTimeZone()) {
    setObjectName(QStringLiteral("nightPicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void NightPicture::setNight(NightPictureData night) {
    night_ = std::move(night);
    // update() only schedules a repaint, so setting the night and the zone one after the other
    // normally costs a single painting.
    update();
}

void NightPicture::setTimeZone(const QTimeZone& zone) {
    zone_ = zone;
    update();
}

QSize NightPicture::sizeHint() const {
    return {560, 380};
}

QSize NightPicture::minimumSizeHint() const {
    return {320, 300};
}

void NightPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintNightPicture(painter, QRectF(rect()), night_, zone_);
}

}  // namespace varnel
