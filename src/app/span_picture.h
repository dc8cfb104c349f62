// The picture of a span of nights: each night's best seen magnitude, the detectable nights.
#pragma once

#include <QDate>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace varnel {

// One night of a span of nights, as the observing core computes it.
struct SpanNight {
    QDate date;
    // At the night's best moment; nothing when the comet is never up in darkness.
    std::optional<double> seenMagnitude;
    // Whether some minute of the night is detectable.
    bool detectable = false;
};

struct SpanPictureData {
    std::vector<SpanNight> nights;
    // The index in `nights` of the best night, if any.
    std::optional<std::size_t> best;
    // Shown instead of the magnitudes when there are none to show for another reason than
    // the comet's being down (its magnitude is not known, say).
    QString note;
};

// The colour of the span's points and line.
QColor spanCurveColour();

// Draws the span into `area` (logical pixels): the seen magnitude night by night, bright at
// the top as astronomers draw it, with a gap where the comet is not up in darkness.
void paintSpanPicture(QPainter& painter, const QRectF& area, const SpanPictureData& span);

class SpanPicture final : public QWidget {
    Q_OBJECT

  public:
    explicit SpanPicture(QWidget* parent = nullptr);

    void setSpan(SpanPictureData span);
    const SpanPictureData& span() const { return span_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SpanPictureData span_;
};

}  // namespace varnel
