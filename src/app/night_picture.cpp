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
#include "ephemeris/time_scales.h"

namespace varnel {

namespace {

QDateTime momentOf(double julianDateUt) {
    return QDateTime::fromMSecsSinceEpoch(unixMillisecondsOf(julianDateUt), QTimeZone::utc());
}

double julianDateOf(const QDateTime& moment) {
    return julianDateOfUnixMilliseconds(moment.toMSecsSinceEpoch());
}

QString skyName(SkyKind kind) {
    switch (kind) {
        case SkyKind::day:
            return QStringLiteral("Day");
        case SkyKind::civilTwilight:
            return QStringLiteral("Civil twilight");
        case SkyKind::twilight:
            return QStringLiteral("Twilight");
        case SkyKind::dark:
            return QStringLiteral("Dark");
    }
    return {};
}

bool isDarkGround(SkyKind kind) {
    return kind == SkyKind::twilight || kind == SkyKind::dark;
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

QString degrees(double value) {
    return QString::number(static_cast<int>(std::lround(value))) + QStringLiteral("\u00B0");
}

// The plot's mapping of times and altitudes onto pixels.
struct NightAxes {
    QRectF plot;
    double from;
    double to;

    double x(double time) const {
        return picture::scaled(time, from, to, plot.left(), plot.right());
    }
    double y(double altitude) const {
        return picture::scaled(altitude, 0, 90, plot.bottom(), plot.top());
    }
};

void paintSky(QPainter& painter, const NightAxes& axes, const std::vector<SkySpan>& sky) {
    painter.fillRect(axes.plot, skyColour(SkyKind::day));
    const QFontMetricsF metrics(painter.font());
    for (const SkySpan& span : sky) {
        const double left = std::max(axes.plot.left(), axes.x(span.from));
        const double right = std::min(axes.plot.right(), axes.x(span.to));
        if (right <= left) {
            continue;
        }
        const QRectF band(QPointF(left, axes.plot.top()), QPointF(right, axes.plot.bottom()));
        painter.fillRect(band, skyColour(span.kind));
        // Named where there is room, so the bands read without their shades.
        const QString name = skyName(span.kind);
        if (metrics.horizontalAdvance(name) + 6 <= band.width()) {
            painter.setPen(isDarkGround(span.kind) ? Qt::white : Qt::black);
            painter.drawText(band.adjusted(0, 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, name);
        }
    }
}

void paintAltitudes(QPainter& painter, const NightAxes& axes,
                    const std::vector<AltitudeSample>& samples, const QPen& pen) {
    if (samples.size() < 2) {
        return;
    }
    QPainterPath path(QPointF(axes.x(samples.front().time), axes.y(samples.front().altitude)));
    for (std::size_t i = 1; i < samples.size(); ++i) {
        path.lineTo(axes.x(samples[i].time), axes.y(samples[i].altitude));
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void paintBest(QPainter& painter, const NightAxes& axes, const AltitudeSample& best,
               const QTimeZone& zone) {
    const QPointF at(axes.x(best.time), axes.y(best.altitude));
    painter.setPen(bestPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 6, 6);
    const QString text = QStringLiteral("Best ") +
                         momentOf(best.time).toTimeZone(zone).toString(QStringLiteral("HH:mm"));
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text) + 2;
    // Beside the mark, on the side with room, and below it when it is near the top.
    double left = at.x() + 9;
    if (left + width > axes.plot.right()) {
        left = at.x() - 9 - width;
    }
    const double top = at.y() - metrics.height() - 4 < axes.plot.top()
                           ? at.y() + 4
                           : at.y() - metrics.height() - 4;
    const QRectF box(left, top, width, metrics.height());
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

void paintHours(QPainter& painter, const picture::Frame& frame, const NightAxes& axes,
                const QTimeZone& zone) {
    const QFontMetricsF metrics(painter.font());
    const double hourWidth = axes.x(axes.from + 1.0 / 24) - axes.x(axes.from);
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00:00")) + 8;
    int step = 1;
    while (step < 12 && step * hourWidth < labelWidth) {
        step = step < 3 ? step + 1 : step * 2;
    }
    // The whole hours of the local clock, counted in seconds of UT so that a change of the
    // clock in the night neither stops nor repeats them; labelled every `step` hours.
    const QDateTime start = momentOf(axes.from);
    const qint64 offset = start.toTimeZone(zone).offsetFromUtc();
    const qint64 localStart = start.toSecsSinceEpoch() + offset;
    qint64 hour = (localStart + 3599) / 3600 * 3600 - offset;
    for (int labels = 0; labels <= 48; ++labels, hour += 3600) {
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(hour, QTimeZone::utc());
        const double time = julianDateOf(moment);
        if (time > axes.to) {
            break;
        }
        const QDateTime local = moment.toTimeZone(zone);
        if (local.time().hour() % step == 0) {
            picture::paintBottomLabel(painter, frame, axes.x(time),
                                      local.toString(QStringLiteral("HH:mm")));
        }
    }
}

void paintAltitudeScale(QPainter& painter, const picture::Frame& frame, const NightAxes& axes) {
    for (int altitude = 0; altitude <= 90; altitude += 30) {
        const double y = axes.y(altitude);
        picture::paintLeftLabel(painter, frame, y, degrees(altitude));
        if (altitude > 0 && altitude < 90) {
            painter.setPen(QPen(QColor(128, 128, 128, 110), 1));
            painter.drawLine(QPointF(axes.plot.left(), y), QPointF(axes.plot.right(), y));
        }
    }
}

std::vector<picture::LegendEntry> nightLegend(const NightPictureData& night) {
    using Sample = picture::LegendEntry::Sample;
    std::vector<picture::LegendEntry> legend = {
        {Sample::line, cometPen(), {}, QStringLiteral("Comet")},
        {Sample::line, moonPen(), {}, QStringLiteral("Moon")},
        {Sample::line,
         limitPen(),
         {},
         QStringLiteral("Lowest altitude, ") + degrees(night.lowestAltitude)},
    };
    if (night.best) {
        legend.push_back({Sample::circle, bestPen(), {}, QStringLiteral("Best moment")});
    }
    return legend;
}

}  // namespace

QColor skyColour(SkyKind kind) {
    switch (kind) {
        case SkyKind::day:
            return {0xf4, 0xf1, 0xe4};
        case SkyKind::civilTwilight:
            return {0xb8, 0xc4, 0xd8};
        case SkyKind::twilight:
            return {0x4a, 0x5c, 0x84};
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
    const std::vector<picture::LegendEntry> legend = nightLegend(night);
    const picture::Frame frame =
        picture::frameFor(area, QFontMetricsF(painter.font()), QStringLiteral("90\u00B0"), legend);
    if (!(night.to > night.from)) {
        picture::paintOutline(painter, frame);
        painter.restore();
        return;
    }
    const NightAxes axes{frame.plot, night.from, night.to};
    paintSky(painter, axes, night.sky);
    paintAltitudeScale(painter, frame, axes);

    painter.save();
    painter.setClipRect(frame.plot);
    const double limit = axes.y(night.lowestAltitude);
    painter.setPen(limitPen());
    painter.drawLine(QPointF(axes.plot.left(), limit), QPointF(axes.plot.right(), limit));
    paintAltitudes(painter, axes, night.moon, moonPen());
    paintAltitudes(painter, axes, night.comet, cometPen());
    if (night.best) {
        paintBest(painter, axes, *night.best, zone);
    }
    painter.restore();

    paintHours(painter, frame, axes, zone);
    picture::paintOutline(painter, frame);
    picture::paintLegend(painter, frame);
    painter.restore();
}

NightPicture::NightPicture(QWidget* parent) : QWidget(parent), zone_(QTimeZone::systemTimeZone()) {
    setObjectName(QStringLiteral("nightPicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void NightPicture::setNight(NightPictureData night) {
    night_ = std::move(night);
    update();
}

void NightPicture::setTimeZone(const QTimeZone& zone) {
    zone_ = zone;
    update();
}

QSize NightPicture::sizeHint() const {
    return {520, 280};
}

QSize NightPicture::minimumSizeHint() const {
    return {260, 170};
}

void NightPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintNightPicture(painter, QRectF(rect()), night_, zone_);
}

}  // namespace varnel
