#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "app/night_picture.h"
#include "app/span_picture.h"

namespace varnel {
namespace {

// The pictures are checked for what they mean, not pixel by pixel: where the comet stands
// highest, where the sky is dark, where a night has no magnitude. The plot's place in the
// image is found from the image itself (the sky's bands, the hatch of a gap), so the
// pictures' own mapping of times onto pixels is what is being checked.

constexpr double hour = 1.0 / 24;
constexpr double evening = 2461110.25;  // 2026-03-10 18:00 UT

bool near(QRgb pixel, const QColor& colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

struct Size {
    int width;
    int height;
    double ratio;
};

// The two sizes of a dialog, and the smaller at twice the pixels, as on a dense screen.
constexpr Size sizes[] = {{480, 300, 1}, {900, 420, 1}, {480, 300, 2}};

QImage blankImage(const Size& size) {
    QImage image(static_cast<int>(size.width * size.ratio),
                 static_cast<int>(size.height * size.ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(size.ratio);
    image.fill(Qt::magenta);
    return image;
}

// A night from 18:00 to 06:00 UT: a comet culminating at 55 degrees at 23:17, a Moon that
// sets in the evening, dark from 19:10 to 04:50.
NightPictureData sampleNight() {
    NightPictureData night;
    night.from = evening;
    night.to = evening + 12 * hour;
    night.sky = {
        {evening, evening + 0.5 * hour, SkyKind::civilTwilight},
        {evening + 0.5 * hour, evening + (70.0 / 60) * hour, SkyKind::twilight},
        {evening + (70.0 / 60) * hour, evening + (10 + 50.0 / 60) * hour, SkyKind::dark},
        {evening + (10 + 50.0 / 60) * hour, evening + 11.5 * hour, SkyKind::twilight},
        {evening + 11.5 * hour, evening + 12 * hour, SkyKind::civilTwilight},
    };
    const double best = evening + (5 + 17.0 / 60) * hour;
    const auto comet = [best](double t) {
        const double off = (t - best) / (6 * hour);
        return 55 - 30 * off * off;
    };
    for (int minute = 0; minute <= 12 * 60; minute += 5) {
        const double t = evening + minute / 1440.0;
        night.comet.push_back({t, comet(t)});
        night.moon.push_back({t, 25 - 12.0 * minute / 60});
        if (minute == 315) {
            night.comet.push_back({best, comet(best)});
        }
    }
    night.lowestAltitude = 10;
    night.best = AltitudeSample{best, comet(best)};
    return night;
}

TEST(NightPicture, TheCurvePeaksAtTheBestMomentAndTheDarkBandCoversTheDarkness) {
    const NightPictureData night = sampleNight();
    const double darkFrom = night.sky[2].from;
    const double darkTo = night.sky[2].to;
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message()
                     << size.width << "x" << size.height << " at " << size.ratio);
        QImage image = blankImage(size);
        {
            QPainter painter(&image);
            paintNightPicture(painter, QRectF(0, 0, size.width, size.height), night,
                              QTimeZone::utc());
        }
        // The plot's edges where the evening's and the morning's civil twilight meet the
        // frame, on a line just above the horizon that no curve crosses in the dark.
        const QColor civil = skyColour(SkyKind::civilTwilight);
        int top = -1;
        int bottom = -1;
        const int probe = image.width() / 2;
        for (int y = 0; y < image.height(); ++y) {
            if (near(image.pixel(probe, y), skyColour(SkyKind::dark), 2)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        ASSERT_GT(bottom - top, image.height() / 3) << "the dark band reaches over the plot";
        const int row = bottom - (bottom - top) * 2 / 90;  // 2 degrees up
        int left = -1;
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, row), civil, 2)) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        ASSERT_GT(right - left, image.width() / 2);
        const auto xOf = [&](double t) {
            return left + (t - night.from) / (night.to - night.from) * (right + 1 - left);
        };

        // The dark band: dark from the start of darkness to its end, and nowhere else.
        int darkLeft = -1;
        int darkRight = -1;
        int darkPixels = 0;
        for (int x = left; x <= right; ++x) {
            if (near(image.pixel(x, row), skyColour(SkyKind::dark), 2)) {
                darkLeft = darkLeft < 0 ? x : darkLeft;
                darkRight = x;
                ++darkPixels;
            }
        }
        EXPECT_NEAR(darkLeft, xOf(darkFrom), 2);
        EXPECT_NEAR(darkRight + 1, xOf(darkTo), 2);
        EXPECT_GE(darkPixels, (darkRight - darkLeft) * 95 / 100) << "only a curve may cross it";

        // The comet's highest point: the middle of its topmost pixels in the plot.
        int highest = image.height();
        for (int y = top; y <= bottom && highest == image.height(); ++y) {
            for (int x = left; x <= right; ++x) {
                if (near(image.pixel(x, y), cometCurveColour(), 24)) {
                    highest = y;
                    break;
                }
            }
        }
        ASSERT_LT(highest, image.height());
        int sum = 0;
        int count = 0;
        for (int x = left; x <= right; ++x) {
            if (near(image.pixel(x, highest), cometCurveColour(), 24)) {
                sum += x;
                ++count;
            }
        }
        EXPECT_NEAR(static_cast<double>(sum) / count + 0.5, xOf(night.best->time), 2);
        EXPECT_NEAR(highest, top + (bottom - top) * (90 - night.best->altitude) / 90,
                    3 * size.ratio)
            << "at 55 degrees, under the pen's half width";
    }
}

TEST(SpanPicture, TheBrightestNightIsHighestAndAGapHasNoPoint) {
    SpanPictureData span;
    for (int i = 0; i < 30; ++i) {
        SpanNight night{QDate(2026, 3, 10).addDays(i), std::nullopt};
        if (i < 10 || i >= 15) {
            night.seenMagnitude = 11.5 - 2.0 * std::exp(-(i - 21) * (i - 21) / 18.0);
        }
        span.nights.push_back(night);
    }
    span.best = 21;
    const QColor hatch(0x90, 0x90, 0x90);
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message()
                     << size.width << "x" << size.height << " at " << size.ratio);
        QImage image = blankImage(size);
        {
            QPainter painter(&image);
            paintSpanPicture(painter, QRectF(0, 0, size.width, size.height), span);
        }
        // The hatch of nights 10 to 14 gives the width of a night's column: the columns of
        // pixels where its lines come again and again (a label's edge has a grey pixel or two).
        int gapLeft = image.width();
        int gapRight = -1;
        for (int x = 0; x < image.width(); ++x) {
            int greys = 0;
            for (int y = image.height() / 4; y < image.height() / 2; ++y) {
                greys += near(image.pixel(x, y), hatch, 10) ? 1 : 0;
            }
            if (greys >= image.height() / 60) {
                gapLeft = std::min(gapLeft, x);
                gapRight = std::max(gapRight, x);
            }
        }
        ASSERT_GT(gapRight, gapLeft);
        const double column = (gapRight + 1 - gapLeft) / 5.0;
        const auto xOf = [&](int night) { return gapLeft + (night - 10 + 0.5) * column; };

        int highest = image.height();
        int highestX = 0;
        for (int y = 0; y < image.height() && highest == image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (near(image.pixel(x, y), spanCurveColour(), 24)) {
                    highest = y;
                    highestX = x;
                    break;
                }
            }
        }
        ASSERT_LT(highest, image.height());
        int last = highestX;
        while (last + 1 < image.width() &&
               near(image.pixel(last + 1, highest), spanCurveColour(), 24)) {
            ++last;
        }
        EXPECT_NEAR((highestX + last + 1) / 2.0, xOf(21), 2) << "the brightest night is on top";
        for (int y = 0; y < image.height(); ++y) {
            for (int x = static_cast<int>(xOf(10)) + 1; x < static_cast<int>(xOf(14)); ++x) {
                ASSERT_FALSE(near(image.pixel(x, y), spanCurveColour(), 40))
                    << "a point or line in the gap at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace varnel
