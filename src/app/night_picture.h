// The picture of one night: the sky's bands, the comet's and the Moon's altitudes, and the
// comet's seen magnitude against the faintest detectable.
#pragma once

#include <QFont>
#include <QRectF>
#include <QTimeZone>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace varnel {

// What the picture of one night shows, as the observing core computes it. Moments are UT
// Julian dates.
// `twilight` is the nautical one, from -6 to -12 degrees.
enum class SkyKind { day, civilTwilight, twilight, astronomicalTwilight, dark };

struct SkySpan {
    double from = 0;
    double to = 0;
    SkyKind kind = SkyKind::day;
};

struct AltitudeSample {
    double time = 0;
    double altitude = 0;  // degrees
};

struct NightPictureData {
    // The picture runs from the evening's end of daylight to the morning's start.
    double from = 0;
    double to = 0;
    // From `from` to `to`, in order; what they leave out is drawn as day.
    std::vector<SkySpan> sky;
    // In time order; the Moon's may be empty.
    std::vector<AltitudeSample> comet;
    std::vector<AltitudeSample> moon;
    double lowestAltitude = 10;
    std::optional<AltitudeSample> best;
    // Each minute the comet is above the horizon out of daylight: its seen magnitude, and
    // the faintest it may be and still be detected (the limiting magnitude less the
    // reserve). Empty without a magnitude.
    struct Magnitudes {
        double time = 0;
        double seen = 0;
        double faintest = 0;
    };
    std::vector<Magnitudes> magnitudes;
    double reserve = 1;
    // The stretches of detectable minutes, from the first to the last of each.
    struct Stretch {
        double from = 0;
        double to = 0;
    };
    std::vector<Stretch> detectable;
};

// Where a night's picture puts its times, altitudes and magnitudes in an area: the
// altitudes above, the magnitudes (bright at the top) in a panel under them when there
// are magnitudes to show.
struct NightPictureAxes {
    QRectF altitudePlot;
    QRectF magnitudePlot;  // empty without magnitudes
    double from = 0;
    double to = 0;
    double brightest = 0;  // the magnitude at the panel's top
    double faintest = 0;   // at its bottom

    double x(double time) const;
    double altitudeY(double altitude) const;
    double magnitudeY(double magnitude) const;
};
NightPictureAxes nightPictureAxes(const QRectF& area, const QFont& font,
                                  const NightPictureData& night);

// The colour a kind of sky is drawn in: lighter for a brighter sky, so the bands keep
// their order on a screen or paper without colour.
QColor skyColour(SkyKind kind);
// The comet's curve; the Moon's is grey and dashed.
QColor cometCurveColour();

// Draws the night into `area` (logical pixels) of whatever `painter` paints on. The times
// are labelled in `zone`.
void paintNightPicture(QPainter& painter, const QRectF& area, const NightPictureData& night,
                       const QTimeZone& zone);

// The picture of one night in a widget of its own, scaled to its size.
class NightPicture final : public QWidget {
    Q_OBJECT

  public:
    explicit NightPicture(QWidget* parent = nullptr);

    void setNight(NightPictureData night);
    const NightPictureData& night() const { return night_; }
    // The machine's own zone unless set.
    void setTimeZone(const QTimeZone& zone);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    NightPictureData night_;
    QTimeZone zone_;
};

}  // namespace varnel
