// The visibility dialog and the texts it shows of a comet's sky.
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <charconv>
#include <map>
#include <set>
#include <tuple>

#include "app/criteria_dialog.h"
#include "app/form1_fixture.h"
#include "app/night_picture.h"
#include "app/place_group.h"
#include "app/span_picture.h"
#include "app/visibility_dialog.h"
#include "app/visibility_texts.h"
#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "ephemeris/time_scales.h"
#include "numbers/number_text.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

// Each of the sixteen compass words covers 22.5 degrees centred on its direction, so N ends at
// 11.25 and begins again at 348.75; the pairs 11.2 and 11.3, 348.7 and 348.8 stand on either side.
// The word comes from the exact azimuth and the degrees are rounded separately, which is why 349
// appears with both NNW and N. 359.6 rounds to 360, which is written as 0.
TEST(VisibilityTexts, AnAzimuthIsACompassWordAndWholeDegrees) {
    const struct {
        double azimuth;
        std::string text;
    } cases[] = {
        {0, "N, 0\u00B0"},       {11.2, "N, 11\u00B0"}, {11.3, "NNE, 11\u00B0"},
        {45, "NE, 45\u00B0"},    {90, "E, 90\u00B0"},   {180, "S, 180\u00B0"},
        {224, "SW, 224\u00B0"},  {270, "W, 270\u00B0"}, {348.7, "NNW, 349\u00B0"},
        {348.8, "N, 349\u00B0"}, {359.6, "N, 0\u00B0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visibility_texts::azimuthText(c.azimuth), c.text) << c.azimuth;
    }
}

// Writes a number with a point in any locale: fixed(21.456, 2) gives "21.46". to_chars() puts no
// terminating zero, so the string is made from the start and the end it returns.
std::string fixed(double value, int decimals) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return {text, end};
}

// Opens the sample list without a place; a test sets one with setPlace(), asks for a dialog and
// calls settle() before it reads the results. Sizes, labels and figures are then read from the
// dialogs found under the form.
class Visibility : public Form1Test {
  protected:
    Visibility() { openElementList(sampleElementList()); }

    // Sets the place and the nights in "Tick by criteria…" and closes it.
    void setPlace(double latitude, double longitude, double height, QDate first, int nights) {
        form->tickByCriteria();
        auto* dialog = form->findChild<CriteriaDialog*>();
        ASSERT_NE(dialog, nullptr);
        // The group is switched on first, as the place is an optional part of the criteria.
        dialog->placeGroup()->setChecked(true);
        dialog->findChild<QDoubleSpinBox*>("latitude")->setValue(latitude);
        dialog->findChild<QDoubleSpinBox*>("longitude")->setValue(longitude);
        dialog->findChild<QDoubleSpinBox*>("height")->setValue(height);
        dialog->findChild<QDateEdit*>("firstNight")->setDate(first);
        dialog->findChild<QSpinBox*>("nights")->setValue(nights);
        dialog->close();
        // Carries out any deletion posted by the closing, so that a later search for a criteria
        // dialog does not meet this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Takes the menu's last entry, wherever the menu came from; null for an empty menu or none,
    // which callers assert on.
    static QAction* visibilityEntry(QMenu* menu) {
        EXPECT_NE(menu, nullptr);
        const QList<QAction*> actions = menu != nullptr ? menu->actions() : QList<QAction*>();
        return actions.isEmpty() ? nullptr : actions.back();
    }
    // Waits for every dialog being judged to show its report.
    void settle() const {
        // Waits for the dialogs one after another. While it waits for one, the event loop serves
        // the others too, and one that finishes meanwhile is passed over because judging() no
        // longer holds.
        for (VisibilityDialog* d : dialogs()) {
            if (d->judging()) {
                QSignalSpy shown(d, &VisibilityDialog::reportShown);
                EXPECT_TRUE(shown.wait(60'000));
            }
        }
    }
    // Includes dialogs that are closed but not yet deleted, so a caller that cares also asks
    // isVisible().
    std::vector<VisibilityDialog*> dialogs() const {
        std::vector<VisibilityDialog*> found;
        for (VisibilityDialog* d : form->findChildren<VisibilityDialog*>()) {
            found.push_back(d);
        }
        return found;
    }
};

// Follows the last entry of the list's menu through its states: greyed with a hint while there is
// no place, then named after the comet under the pointer or on the current line.
TEST_F(Visibility, TheMenuOffersTheCometUnderThePointerOnceAPlaceIsSet) {
    QMenu* menu = rightClickLine(1);
    QAction* entry = visibilityEntry(menu);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Set a place in Tick by criteria\u2026 first"));
    EXPECT_FALSE(entry->isEnabled());
    menu->close();

    setPlace(48.14, 11.58, 520, QDate(2026, 12, 19), 30);
    menu = rightClickLine(1);
    entry = visibilityEntry(menu);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Visibility of C/1995 O1 Hale-Bopp\u2026"));
    EXPECT_TRUE(entry->isEnabled());
    choose(menu, entry->text());
    ASSERT_EQ(dialogs().size(), 1U);
    VisibilityDialog* first = dialogs().front();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Visibility of C/1995 O1 Hale-Bopp"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->isSizeGripEnabled());

    // From the keyboard, the menu is the current line's.
    list()->setFocus();
    list()->setCurrentIndex(list()->model()->index(2, 0));
    QTest::keyClick(list(), Qt::Key_Menu);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    entry = visibilityEntry(menu);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Visibility of P/1996 R2 Lagerkvist\u2026"));
    choose(menu, entry->text());
    EXPECT_EQ(dialogs().size(), 2U);

    // One dialog a comet: asked again, the open one comes up.
    choose(rightClickLine(1), QStringLiteral("Visibility of C/1995 O1 Hale-Bopp\u2026"));
    // Still two: the request for Hale-Bopp, whose dialog is open, added none.
    EXPECT_EQ(dialogs().size(), 2U);
    EXPECT_TRUE(first->isVisible());
}

// The first comet of a tsv listing of varnel-comets, by the columns' headings.
std::map<std::string, std::string> listedComet(const std::vector<std::string>& args) {
    // Runs the command and pairs the headings with the cells of the first line below them. A
    // listing with no comet gives an empty map, so looking up a column then yields an empty text.
    const ProcessResult run = comets(args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    std::map<std::string, std::string> comet;
    if (lines.size() >= 2) {
        const std::vector<std::string> headings = fieldsOf(lines[0]);
        const std::vector<std::string> cells = fieldsOf(lines[1]);
        for (std::size_t k = 0; k < headings.size() && k < cells.size(); ++k) {
            comet[headings[k]] = cells[k];
        }
    }
    return comet;
}

// Reads a cell as a number; a text that parseReal() refuses fails the test and is shown.
double numberIn(const std::string& text) {
    const Converted<double> number = parseReal(text);
    EXPECT_FALSE(number.problem) << text;
    return number.value;
}

// The dialog's lines for one comet say what `varnel-comets list --observe` lists for the
// same place and nights, and the estimated magnitude that `--ephemeris` gives at the best
// time.
TEST_F(Visibility, TheLinesAgreeWithVarnelCometsListObserve) {
    // Takes the expected lines from two runs of the command. The first finds the best night and
    // time; the second needs that time to ask for the estimated magnitude then, so their order is
    // fixed. Both texts are rebuilt here with the dialog's rounding and units.
    setPlace(-33.87, 151.21, 58, QDate(2026, 9, 1), 20);
    form->showVisibility(2);
    // Judged on another thread: the report comes through the event loop, never at once.
    ASSERT_EQ(dialogs().size(), 1U);
    EXPECT_TRUE(dialogs().front()->judging());
    EXPECT_TRUE(dialogs().front()->isVisible());
    settle();
    ASSERT_EQ(dialogs().size(), 1U);
    EXPECT_FALSE(dialogs().front()->judging());
    const std::string list = dir.file("Soft01Cmt.txt");
    // The place, the comet and the format are shared by all three runs, so that they speak of the
    // same sky as the dialog.
    const std::vector<std::string> from = {"--place",    "-33.87,151.21,58", "--name",
                                           "Lagerkvist", "--format",         "tsv"};
    std::vector<std::string> observe = {"list",       "--observe", "--night",
                                        "2026-09-01", "--nights",  "20"};
    observe.insert(observe.end(), from.begin(), from.end());
    observe.push_back(list);
    std::map<std::string, std::string> best = listedComet(observe);
    // Without a best time the second run would have no moment to ask for, so the test ends here.
    ASSERT_FALSE(best["Best time"].empty()) << "the fixture's comet is seen from Sydney";
    std::vector<std::string> ephemeris = {"list", "--ephemeris", "--on", best["Best time"]};
    ephemeris.insert(ephemeris.end(), from.begin(), from.end());
    ephemeris.push_back(list);
    std::map<std::string, std::string> then = listedComet(ephemeris);

    // "2026-09-20T17:45Z" is "2026-09-20 17:45 UT", the local time first.
    std::string ut = best["Best time"];
    // Position 10 is the T between date and time; the last character is the Z.
    ut[10] = ' ';
    ut.pop_back();
    const QDateTime utc = QDateTime::fromString(QString::fromStdString(ut), "yyyy-MM-dd HH:mm");
    // Reading a text without a zone gives a local time, so its date and time are taken out and
    // declared UTC before the change to the tester's own zone.
    const QDateTime local = QDateTime(utc.date(), utc.time(), QTimeZone::utc()).toLocalTime();
    // Split into hours and minutes below: 135 minutes would read "2 h 15 min that night".
    const int darkMinutes = static_cast<int>(numberIn(best["Dark minutes up"]));
    const auto degrees = [](const std::string& text) {
        return QString::fromStdString(fixed(numberIn(text), 1) + "\u00B0");
    };
    // The lines are compared as a sequence, so their order and labels count as well as their
    // values. Only the estimated magnitude comes from the second run. The illuminated part is
    // listed as a fraction and shown in percent: 0.37 becomes "37 %".
    const std::vector<std::pair<QString, QString>> expected = {
        {"Best night", QString::fromStdString(best["Best night"])},
        {"Best time",
         local.toString("yyyy-MM-dd HH:mm") + " local time, " + QString::fromStdString(ut + " UT")},
        {"Altitude", degrees(best["Best altitude"])},
        {"Azimuth",
         QString::fromStdString(visibility_texts::azimuthText(numberIn(best["Best azimuth"])))},
        {"Seen magnitude", QString::fromStdString(fixed(numberIn(best["Seen magnitude"]), 2))},
        {"Estimated magnitude",
         QString::fromStdString(fixed(numberIn(then["Estimated magnitude"]), 2))},
        {"Up in darkness",
         QString::fromStdString(std::to_string(darkMinutes / 60) + " h " +
                                std::to_string(darkMinutes % 60) + " min that night")},
        {"Moon illuminated",
         QString::fromStdString(fixed(numberIn(best["Moon illuminated"]) * 100, 0) + " %")},
        {"Moon altitude", degrees(best["Moon altitude"])},
        {"Moon distance", degrees(best["Moon distance"])},
        {"Sky brightness",
         QString::fromStdString(fixed(numberIn(best["Sky brightness"]), 2) + " mag/arcsec\u00B2")},
        {"Limiting magnitude",
         QString::fromStdString(fixed(numberIn(best["Limiting magnitude"]), 2))},
        {"Margin", QString::fromStdString(fixed(numberIn(best["Margin"]), 2))},
        {"Detectable", QString::fromUtf8(visibility_texts::notDetectable)},
    };
    EXPECT_EQ(dialogs().front()->shownLines(), expected);
    // The plan of the same nights has no row for it either.
    std::vector<std::string> plan = {"plan", "--night", "2026-09-01", "--nights", "20"};
    plan.insert(plan.end(), from.begin(), from.end());
    plan.push_back(list);
    const ProcessResult planned = comets(plan);
    EXPECT_EQ(planned.exitStatus, 0) << planned.err;
    // The heading line alone, which goes with the dialog's last line saying that the comet is not
    // detectable.
    EXPECT_EQ(linesOf(planned.out).size(), 1U) << planned.out;
}

// The night's picture at the dialog's sizes and on a dense screen: the comet's seen
// magnitude crosses the faintest detectable where the night's detectable window, as the
// core and `varnel-comets plan` have it, begins and ends.
TEST_F(Visibility, TheCurvesCrossAtTheDetectableWindowsEnds) {
    openElementList(fiveComets());
    setPlace(48.14, 11.58, 520, QDate(2026, 12, 19), 10);
    form->showVisibility(0);
    settle();
    ASSERT_EQ(dialogs().size(), 1U);
    const auto lines = dialogs().front()->shownLines();
    const NightPicture* picture = dialogs().front()->findChild<NightPicture*>();
    ASSERT_NE(picture, nullptr);
    const NightPictureData& night = picture->night();
    ASSERT_FALSE(night.magnitudes.empty());
    // With a single stretch, the two ends that plan lists are the ones to look for among the
    // crossings.
    ASSERT_EQ(night.detectable.size(), 1U) << "one detectable stretch in the best night";

    // The window that plan lists for that night.
    const std::vector<std::string> plan = {
        "plan", "--place", "48.14,11.58,520", "--night",  "2026-12-19", "--nights",
        "10",   "--name",  "Bright",          "--format", "tsv",        dir.file("Soft01Cmt.txt")};
    const ProcessResult run = comets(plan);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::string bestNight;
    // The night to look up is the one the dialog itself names, so the window below and the picture
    // belong to the same night.
    for (const auto& [label, value] : lines) {
        if (label == "Best night") {
            bestNight = value.toStdString();
        }
    }
    // Stays empty if plan has no line for the best night, and the assertion after the loop then
    // prints the whole listing.
    std::optional<std::pair<double, double>> window;
    std::set<std::string> plannedNights;
    const std::vector<std::string> planLines = linesOf(run.out);
    for (std::size_t k = 1; k < planLines.size(); ++k) {
        const std::vector<std::string> cells = fieldsOf(planLines[k]);
        plannedNights.insert(cells[0]);
        if (cells[0] == bestNight) {
            // Turns plan's time into a Julian date, the scale the picture's x axis takes. The time
            // read is declared UTC without shifting it, so the tester's zone does not move the
            // window.
            const auto moment = [](const std::string& text) {  // "2026-12-19T16:05Z"
                const QDateTime t = QDateTime::fromString(QString::fromStdString(text),
                                                          QStringLiteral("yyyy-MM-ddTHH:mmZ"));
                return julianDateOfUnixMilliseconds(
                    QDateTime(t.date(), t.time(), QTimeZone::utc()).toMSecsSinceEpoch());
            };
            window = std::pair{moment(cells[2]), moment(cells[3])};
        }
    }
    ASSERT_TRUE(window.has_value()) << run.out;
    // The span's picture marks the nights the plan lists, and no other.
    const SpanPicture* span = dialogs().front()->findChild<SpanPicture*>();
    ASSERT_NE(span, nullptr);
    std::set<std::string> marked;
    // Collects dates in the same ISO form as plan's first column, so the two sets compare as text;
    // a night too many fails like one missing.
    for (const SpanNight& n : span->span().nights) {
        if (n.detectable) {
            marked.insert(n.date.toString(Qt::ISODate).toStdString());
        }
    }
    EXPECT_EQ(marked, plannedNights);

    // The smaller size, a larger one, and the smaller at two device pixels to the unit.
    for (const auto& [width, height, ratio] :
         {std::tuple{480, 300, 1.0}, std::tuple{900, 420, 1.0}, std::tuple{480, 300, 2.0}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " at " +
                     std::to_string(ratio));
        const NightPictureAxes axes =
            nightPictureAxes(QRectF(0, 0, width, height), picture->font(), night);
        ASSERT_FALSE(axes.magnitudePlot.isEmpty());
        // Where, in device pixels, the two curves as drawn cross.
        std::vector<double> crossings;
        for (std::size_t i = 1; i < night.magnitudes.size(); ++i) {
            const auto& a = night.magnitudes[i - 1];
            const auto& b = night.magnitudes[i];
            // The height of the seen magnitude's curve relative to the faintest detectable's, in
            // the picture's units. Its sign tells which curve is above, so a change of sign
            // between neighbours means that they cross there.
            const double da = axes.magnitudeY(a.seen) - axes.magnitudeY(a.faintest);
            const double db = axes.magnitudeY(b.seen) - axes.magnitudeY(b.faintest);
            // Times are in days, so 2.5 / 1440 is two and a half minutes. Neighbours further apart
            // have a gap between them, and a change of sign across it is no crossing.
            if ((da < 0) != (db < 0) && b.time - a.time < 2.5 / 1440) {
                const double xa = axes.x(a.time);
                const double xb = axes.x(b.time);
                // Straight lines between the samples meet where the difference reaches 0. With da
                // = -3 and db = 1, da / (da - db) is 0.75, so the crossing lies three quarters of
                // the way from a to b. The ratio turns it into device pixels.
                crossings.push_back(ratio * (xa + (xb - xa) * da / (da - db)));
            }
        }
        for (const double end : {window->first, window->second}) {
            const double x = ratio * axes.x(end);
            // So large that a picture without any crossing fails for both ends.
            double nearest = 1e9;
            for (const double c : crossings) {
                nearest = std::min(nearest, std::fabs(c - x));
            }
            // Two device pixels, which on the dense screen is only one unit of the picture's own
            // coordinates.
            EXPECT_LE(nearest, 2.0) << "the window's end at x = " << x;
        }
        // And the picture paints at that size.
        QImage image(static_cast<int>(width * ratio), static_cast<int>(height * ratio),
                     QImage::Format_RGB32);
        // The image has the full number of device pixels; with its ratio set, the painter still
        // works in the 480 x 300 units that the axes were made for.
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.setFont(picture->font());
        paintNightPicture(painter, QRectF(0, 0, width, height), night, QTimeZone::utc());
    }
}

// A comet whose magnitude cell is no number is still placed in the sky: only its
// magnitudes are unknown, and the span's picture says so instead of showing gaps.
TEST_F(Visibility, WithoutAMagnitudeOnlyTheMagnitudesAreUnknown) {
    // A copy of the list's third comet with only the magnitude changed, under the place and nights
    // at which the unchanged one has a best night.
    ElementValues comet = sampleComets()[2];
    comet.magnitude = "n/a";
    // The list has this one line, so the comet is now at index 0.
    openElementList(elementLine(comet) + "\n");
    setPlace(-33.87, 151.21, 58, QDate(2026, 9, 1), 20);
    form->showVisibility(0);
    settle();
    ASSERT_EQ(dialogs().size(), 1U);
    const auto lines = dialogs().front()->shownLines();
    // Gives a text of its own when the label is missing, so a line left out cannot pass for one
    // with an empty value.
    const auto value = [&lines](const char* label) {
        for (const auto& [l, v] : lines) {
            if (l == QString::fromUtf8(label)) {
                return v.toStdString();
            }
        }
        return std::string("(no line)");
    };
    EXPECT_NE(value("Best night"), "(no line)") << "still up in darkness";
    EXPECT_EQ(value("Seen magnitude"), visibility_texts::noMagnitude);
    EXPECT_EQ(value("Estimated magnitude"), visibility_texts::noMagnitude);
    const SpanPicture* span = dialogs().front()->findChild<SpanPicture*>();
    ASSERT_NE(span, nullptr);
    // The note of the span's picture must carry the same words as the two lines.
    EXPECT_EQ(span->span().note.toStdString(), visibility_texts::noMagnitude);
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

// "Tick by criteria…" open beside the visibility dialogs blocks none of them: an open
// one can be closed, and a new one opened from the list's menu.
TEST_F(Visibility, TheCriteriaDialogBlocksNoVisibilityDialog) {
    QMenu* before = rightClickLine(1);
    ASSERT_NE(before, nullptr);
    before->close();
    setPlace(48.14, 11.58, 520, QDate(2026, 12, 19), 30);
    choose(rightClickLine(1), QStringLiteral("Visibility of C/1995 O1 Hale-Bopp\u2026"));
    ASSERT_EQ(dialogs().size(), 1U);
    // A QPointer turns null when its dialog is deleted, which the Escape below may bring about; a
    // plain pointer could not be asked afterwards.
    const QPointer<VisibilityDialog> open = dialogs().front();
    form->tickByCriteria();
    auto* criteria = form->findChild<CriteriaDialog*>();
    ASSERT_NE(criteria, nullptr);
    ASSERT_TRUE(criteria->isVisible());
    EXPECT_FALSE(criteria->isModal());
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);

    // As the window system hands the key over, which a modal dialog would hold back.
    QTest::keyClick(open->windowHandle(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closed may mean deleted or only hidden, and either will do.
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "Escape closes the visibility dialog";
    choose(rightClickLine(2), QStringLiteral("Visibility of P/1996 R2 Lagerkvist\u2026"));
    EXPECT_TRUE(criteria->isVisible());
    bool lagerkvist = false;
    for (VisibilityDialog* d : dialogs()) {
        // Looks for a visible dialog by its title, since the one closed above may still be among
        // the form's children.
        lagerkvist = lagerkvist || (d->isVisible() && d->windowTitle().contains("Lagerkvist"));
    }
    EXPECT_TRUE(lagerkvist);
    criteria->close();
}

}  // namespace
}  // namespace varnel::test
