// The plan of the coming nights in a dialog: its grid painted with QPainter, its hover
// texts and its two buttons.
#include "app/plan_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/qt_moments.h"
#include "app/visibility_texts.h"

namespace varnel {

namespace {

// Draws a plan as a grid of comets by nights and wraps it in a dialog that owns the plan. The
// dialog keeps the plan in an optional and lends the chart a bare pointer to it, so setPlan has to
// follow each emptying or refilling before the event loop can paint again. Painting, hit testing
// and size hints share the same measures for names, header, rows and cells, which keeps the cell
// under the mouse the one that was drawn. The tick and save buttons just emit signals; the work is
// left to whoever is connected.
constexpr double leastCellWidth = 8;
// Ticks and bars both count from this hour, so a change moves them together; paintEvent passes it
// to QTime as a whole hour.
constexpr double hoursShownFrom = 12;  // each cell from local noon to the next

}  // namespace

PlanChart::PlanChart(QWidget* parent) : QWidget(parent), zone_(QTimeZone::systemTimeZone()) {
    setObjectName(QStringLiteral("planChart"));
    setMouseTracking(true);
}

// Keeps the pointer without copying: the plan must outlive its use here, or be replaced by another
// call. Null gives a blank chart. The number of rows and nights sets the size hints, hence
// updateGeometry besides the repaint.
void PlanChart::setPlan(const PlanShown* plan, const QTimeZone& zone) {
    plan_ = plan;
    zone_ = zone;
    updateGeometry();
    update();
}

// The tick legend sets the least width, since paintEvent writes it in this column.
int PlanChart::nameWidth() const {
    const QFontMetrics metrics(font());
    int widest = metrics.horizontalAdvance(QStringLiteral("Ticks: 18, 00, 06 h"));
    if (plan_ != nullptr) {
        for (const std::string& name : plan_->names) {
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(name)));
        }
    }
    // Long names stop at 320 pixels and are elided when painted; the 12 more leave margins around
    // the text.
    return std::min(widest, 320) + 12;
}

// Holds the dates from y = 2, the hours one text height plus 4 down, and the 4-pixel ticks at the
// bottom edge.
int PlanChart::headerHeight() const {
    return 2 * QFontMetrics(font()).height() + 8;
}

int PlanChart::rowHeight() const {
    return QFontMetrics(font()).height() + 6;
}

// Shares the width right of the names among the nights. With 569 pixels left, 30 nights get about
// 19 each; 90 would get 6.3, so they take the least width of 8 and the grid needs 720. At least
// one night is assumed, which avoids dividing by zero.
double PlanChart::cellWidth() const {
    const int nights = plan_ != nullptr ? std::max(plan_->nights, 1) : 1;
    return std::max(leastCellWidth, static_cast<double>(width() - nameWidth() - 1) / nights);
}

// Room for every night at its least width; the scroll area starts scrolling when its viewport is
// smaller than this. A chart with no rows still reserves one.
QSize PlanChart::minimumSizeHint() const {
    const int nights = plan_ != nullptr ? plan_->nights : 1;
    const int rows = plan_ != nullptr ? static_cast<int>(plan_->plans.size()) : 0;
    return {nameWidth() + static_cast<int>(nights * leastCellWidth) + 1,
            headerHeight() + std::max(rows, 1) * rowHeight() + 1};
}

QSize PlanChart::sizeHint() const {
    const QSize least = minimumSizeHint();
    const int nights = plan_ != nullptr ? plan_->nights : 1;
    return {std::max(least.width(), nameWidth() + std::min(nights * 40, 700)), least.height()};
}

// The left and top edges are tested before dividing because the casts cut toward zero: a point 3
// pixels left of the grid would otherwise land in night 0.
std::optional<std::pair<std::size_t, int>> PlanChart::cellAt(const QPoint& point) const {
    if (plan_ == nullptr || point.x() < nameWidth() || point.y() < headerHeight()) {
        return std::nullopt;
    }
    // With names 150 wide and cells of 19, x = 200 gives 50 / 19 = 2.6, so night 2.
    const auto night = static_cast<int>((point.x() - nameWidth()) / cellWidth());
    const auto row = static_cast<std::size_t>((point.y() - headerHeight()) / rowHeight());
    // The chart may be stretched taller than its rows, so points below the last one are turned
    // away here.
    if (night >= plan_->nights || row >= plan_->plans.size()) {
        return std::nullopt;
    }
    return std::pair{row, night};
}

// Searches by day number, as a comet's windows need not cover every night: with first.day 100,
// night 3 looks for day 103. The pointer leads into the plan and dies with it.
const DetectableWindow* PlanChart::windowAt(std::size_t row, int night) const {
    if (plan_ == nullptr || row >= plan_->plans.size()) {
        return nullptr;
    }
    for (const DetectableWindow& window : plan_->plans[row].windows) {
        if (window.night.day == plan_->first.day + night) {
            return &window;
        }
    }
    return nullptr;
}

// A window found means `row` is within plans; names is indexed by the same row, so the two lists
// must stay parallel.
QString PlanChart::cellText(std::size_t row, int night) const {
    const DetectableWindow* w = windowAt(row, night);
    if (w == nullptr) {
        return {};
    }
    return QString::fromStdString(plan_->names[row]) + QStringLiteral("\n") +
           dateOfNight(w->night).toString(Qt::ISODate) + QStringLiteral(": ") +
           QString::fromStdString(visibility_texts::windowText(*w, zone_)) +
           QStringLiteral("\nBest ") +
           QString::fromStdString(visibility_texts::clockText(w->best, zone_, false)) +
           QStringLiteral(", seen magnitude ") +
           QString::fromStdString(visibility_texts::fixed(w->seenMagnitude, 2)) +
           QStringLiteral(", limit ") +
           QString::fromStdString(visibility_texts::fixed(w->limitingMagnitude, 2));
}

// Answers only tooltip requests. Without a text the previous tooltip is hidden, so it does not
// linger over an empty cell.
bool PlanChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto cell = cellAt(help->pos());
        const QString text = cell ? cellText(cell->first, cell->second) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void PlanChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (plan_ == nullptr) {
        return;
    }
    const QFontMetrics metrics(font());
    const double cell = cellWidth();
    const int left = nameWidth();
    const int top = headerHeight();
    const int line = rowHeight();
    const auto rows = static_cast<int>(plan_->plans.size());
    const double bottom = top + rows * line;

    // The dates over the columns, as many as fit; the local hours under them where a
    // cell has room, else only at the first.
    const int dateWidth = metrics.horizontalAdvance(QStringLiteral("2026-12-31")) + 8;
    // Dates 78 pixels wide over cells of 19 need 4.1 cells, rounded up to 5: every fifth night
    // gets its date and neighbours never overlap.
    const int every = std::max(1, static_cast<int>(std::ceil(dateWidth / cell)));
    painter.setPen(Qt::black);
    for (int n = 0; n < plan_->nights; n += every) {
        const QDate date = dateOfNight(Night{plan_->first.day + n});
        painter.drawText(QRectF(left + n * cell + 2, 2, dateWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, date.toString(Qt::ISODate));
    }
    // Decided once for the whole chart: either every cell carries its three hours or none does.
    // The ticks themselves are drawn either way.
    const bool hoursInEach = cell >= metrics.horizontalAdvance(QStringLiteral("18 00 06")) + 6;
    for (int n = 0; n < plan_->nights; ++n) {
        for (const int hour : {18, 0, 6}) {
            // The share of the cell passed at that hour: 18 h gives 0.25, 0 h gives 0.5 and 6 h
            // gives 0.75. Adding 24 before fmod keeps hours earlier than noon from going negative.
            const double offset = std::fmod(hour - hoursShownFrom + 24, 24) / 24;
            const double x = left + (n + offset) * cell;
            painter.setPen(QPen(QColor(120, 120, 120), 1));
            painter.drawLine(QPointF(x, top - 4), QPointF(x, top));
            if (hoursInEach) {
                const QString label = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
                const double w = metrics.horizontalAdvance(label);
                painter.setPen(Qt::black);
                painter.drawText(QRectF(x - w / 2, metrics.height() + 4, w, metrics.height()),
                                 Qt::AlignCenter, label);
            }
        }
    }

    // Where the cells are too narrow for their hours, the ticks are told at the left.
    painter.setPen(Qt::black);
    painter.drawText(
        QRectF(4, metrics.height() + 4, left - 8, metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        hoursInEach ? QStringLiteral("Local time") : QStringLiteral("Ticks: 18, 00, 06 h"));
    for (int r = 0; r < rows; ++r) {
        const double y = top + r * line;
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(4, y, left - 8, line), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(QString::fromStdString(plan_->names[static_cast<std::size_t>(r)]),
                               Qt::ElideRight, left - 8));
        for (int n = 0; n < plan_->nights; ++n) {
            // One pixel is left free above and below, so the white background separates the rows.
            const QRectF box(left + n * cell, y + 1, cell, line - 2);
            painter.fillRect(box, QColor(0x14, 0x1c, 0x38));
            const DetectableWindow* w = windowAt(static_cast<std::size_t>(r), n);
            if (w == nullptr) {
                continue;
            }
            const QDate date = dateOfNight(w->night);
            // Noon of the night's own date in the zone shown; its Julian date is the cell's left
            // edge.
            const double noon =
                julianDateOf(QDateTime(date, QTime(static_cast<int>(hoursShownFrom), 0), zone_));
            // Julian dates count days, so the difference is already a share of the cell: 21:00 is
            // 9 hours after noon, 0.375, about 7 pixels into a cell of 19. Clamping keeps a window
            // that reaches past either noon from running into the neighbouring cells.
            const auto xOf = [&](UtMinute minute) {
                const double part = (julianDateOfMinute(minute) - noon);
                return box.left() + std::clamp(part, 0.0, 1.0) * cell;
            };
            const double from = xOf(w->from);
            // The last minute belongs to the window, so the bar runs to the start of the next one.
            // A minute is only 19 / 1440 pixels in such a cell, hence the least width of 1.5.
            const double to = std::max(xOf(w->until + 1), from + 1.5);
            painter.fillRect(QRectF(from, box.top() + 2, to - from, box.height() - 4),
                             QColor(0x70, 0xf0, 0x90));
            // The best minute is painted after the bar and over the full height of the cell, so it
            // stands out above and below it.
            painter.fillRect(QRectF(xOf(w->best) - 0.75, box.top(), 1.5, box.height()),
                             QColor(0xf0, 0x80, 0x10));
        }
    }
    // Drawn last, so that the lines between nights lie over cells and bars.
    painter.setPen(QPen(Qt::white, 1));
    for (int n = 1; n < plan_->nights; ++n) {
        painter.drawLine(QPointF(left + n * cell, top), QPointF(left + n * cell, bottom));
    }
}

PlanDialog::PlanDialog(QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel),
      chart_(new PlanChart),
      scroll_(new QScrollArea),
      tick_(new QPushButton(QStringLiteral("Tick these comets"))),
      save_(new QPushButton(QStringLiteral("Save as calendar\u2026"))) {
    setObjectName(QStringLiteral("PlanDialog"));
    setWindowTitle(QStringLiteral("Plan of the coming nights"));
    setModal(false);
    setSizeGripEnabled(true);
    summary_->setObjectName(QStringLiteral("planSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    tick_->setObjectName(QStringLiteral("tickPlanned"));
    save_->setObjectName(QStringLiteral("savePlan"));
    scroll_->setWidget(chart_);
    // The chart grows with the dialog but is not squeezed below its minimum size hint.
    scroll_->setWidgetResizable(true);
    scroll_->setMinimumSize(360, 160);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // ActionRole leaves the dialog open when pressed; only Close leads to reject.
    buttons->addButton(tick_, QDialogButtonBox::ActionRole);
    buttons->addButton(save_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tick_, &QPushButton::clicked, this, &PlanDialog::tickRequested);
    connect(save_, &QPushButton::clicked, this, &PlanDialog::saveRequested);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(buttons);
    resize(720, 420);
}

void PlanDialog::showJudging(int nights) {
    // The chart still points into the optional here; it is told on the next line, before any paint
    // event can run.
    plan_.reset();
    chart_->setPlan(nullptr, QTimeZone::systemTimeZone());
    summary_->setText(QStringLiteral("Judging every comet over %1 nights\u2026").arg(nights));
    // Ticking and saving read the plan, which is absent until showPlan.
    tick_->setEnabled(false);
    save_->setEnabled(false);
}

// Takes the plan by value and moves it in, so the caller need not keep it. An empty plan still
// counts as judged: judging() turns false, while both buttons stay disabled.
void PlanDialog::showPlan(PlanShown plan, const QTimeZone& zone) {
    plan_ = std::move(plan);
    const std::size_t rows = plan_->plans.size();
    const QString nights = QStringLiteral("%1 nights from %2")
                               .arg(plan_->nights)
                               .arg(dateOfNight(plan_->first).toString(Qt::ISODate));
    summary_->setText(
        rows == 0 ? QStringLiteral("No comet is detectable in the ") + nights + QStringLiteral(".")
                  : QStringLiteral("%1 comets detectable in the ").arg(rows) + nights +
                        QStringLiteral(", the best margin first. Each cell is a night from "
                                       "local noon to noon, its bar the detectable window; "
                                       "hover a cell for its times and magnitudes."));
    // The address is that of the dialog's own copy, not of the argument, which is gone after the
    // call.
    chart_->setPlan(&*plan_, zone);
    tick_->setEnabled(rows > 0);
    save_->setEnabled(rows > 0);
    // Emitted last, when the text, the chart and the buttons already agree with the plan.
    emit planShown();
}

}  // namespace varnel
