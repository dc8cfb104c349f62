// The picture of one night: the sky's bands and the comet's and the Moon's altitudes, as
// data, as painting and as a widget.
#pragma once

#include <QTimeZone>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace varnel {

// What the picture of one night shows, as the observing core computes it. Moments are UT
// Julian dates.
enum class SkyKind { day, civilTwilight, twilight, dark };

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
};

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
