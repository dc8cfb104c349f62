// "Plan of the coming nights…": for each comet detectable at all, its detectable window in
// each night of the criteria, drawn one cell a night.
#pragma once

#include <QDialog>
#include <QTimeZone>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "observing/comet_plan.h"
#include "observing/place.h"
#include "observing/sky_settings.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace varnel {

// What the dialog shows: the plan's rows, each comet named as listed (its line in the
// list is its plan's `comet`), and how it was judged.
struct PlanShown {
    std::vector<CometPlan> plans;    // the rows, the best margin first
    std::vector<std::string> names;  // of each row, as listed
    Place place;
    SkySettings settings;
    Night first;
    int nights = 1;
};

// The plan's grid, painted: a comet a row, a night a column, each cell the night from
// local noon to noon with its detectable window as a bar.
class PlanChart final : public QWidget {
    Q_OBJECT

  public:
    explicit PlanChart(QWidget* parent = nullptr);

    void setPlan(const PlanShown* plan, const QTimeZone& zone);
    // The row and the night under a point, if a cell is there.
    std::optional<std::pair<std::size_t, int>> cellAt(const QPoint& point) const;
    // The window of row `row` in night `night` (from the first, 0 on), if it has one.
    const DetectableWindow* windowAt(std::size_t row, int night) const;
    // What hovering a cell with a window shows.
    QString cellText(std::size_t row, int night) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    double cellWidth() const;
    int nameWidth() const;
    int headerHeight() const;
    int rowHeight() const;

    const PlanShown* plan_ = nullptr;
    QTimeZone zone_;
};

class PlanDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit PlanDialog(QWidget* parent = nullptr);

    // Says the comets are being judged; the buttons wait for the plan.
    void showJudging(int nights);
    void showPlan(PlanShown plan, const QTimeZone& zone = QTimeZone::systemTimeZone());
    bool judging() const { return !plan_.has_value(); }
    const PlanShown* plan() const { return plan_ ? &*plan_ : nullptr; }
    PlanChart* chart() const { return chart_; }

  signals:
    void tickRequested();
    void saveRequested();
    // The plan is shown.
    void planShown();

  private:
    std::optional<PlanShown> plan_;
    QLabel* summary_;
    PlanChart* chart_;
    QScrollArea* scroll_;
    QPushButton* tick_;
    QPushButton* save_;
};

}  // namespace varnel
