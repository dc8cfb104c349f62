// The window's choice of comets seen from a place, counted in the background.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <set>
#include <thread>

#include "app/background_count.h"
#include "app/criteria_dialog.h"
#include "app/form1_fixture.h"
#include "app/place_group.h"
#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "cometfile/name_codec.h"
#include "numbers/number_text.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

// Twelve comets spread over the sky: the three sample comets, each also with its node
// turned by 90, 180 and 270 degrees.
std::string fixedText(double value) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    return {text, end};
}

std::string spreadElementList() {
    std::string list;
    int turn = 0;
    for (const int degrees : {0, 90, 180, 270}) {
        for (ElementValues comet : sampleComets()) {
            if (degrees != 0) {
                comet.name = "C/2026 A" + std::to_string(++turn) + " Turned";
                char text[16];
                const double node = std::fmod(parseReal(comet.longitude).value + degrees, 360.0);
                const auto end =
                    std::to_chars(text, text + sizeof text, node, std::chars_format::fixed, 4).ptr;
                comet.longitude.assign(text, end);
            }
            list += elementLine(comet) + "\n";
        }
    }
    return list;
}

// Munich, from the night of 2026-12-19.
constexpr double latitude = 48.14;
constexpr double longitude = 11.58;
constexpr double height = 520;
constexpr const char* place = "48.14,11.58,520";

class ObservingChoice : public Form1Test {
  protected:
    ObservingChoice() {
        openElementList(spreadElementList());
        form->tickByCriteria();
        dialog = form->findChild<CriteriaDialog*>();
        count = dialog->findChild<BackgroundCount*>();
        dialog->placeGroup()->setChecked(true);
        field<QDoubleSpinBox>("latitude")->setValue(latitude);
        field<QDoubleSpinBox>("longitude")->setValue(longitude);
        field<QDoubleSpinBox>("height")->setValue(height);
        field<QDateEdit>("firstNight")->setDate(QDate(2026, 12, 19));
    }

    template <typename Field>
    Field* field(const char* name) const {
        auto* found = dialog->findChild<Field*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Waits for the count the last edit started, if it runs on another thread.
    void settle() {
        if (dialog->counting()) {
            QSignalSpy done(dialog, &CriteriaDialog::counted);
            ASSERT_TRUE(done.wait(60'000));
        }
    }
    std::vector<bool> ticks() const {
        std::vector<bool> out;
        for (const CometRow& row : form->table()) {
            out.push_back(row.Checked());
        }
        return out;
    }

    // What `varnel-comets list` chooses from the same list with these options, as ticks
    // of the window's rows.
    static std::string placeText(double lat, double lon, double h) {
        return realText(lat) + "," + realText(lon) + "," + realText(h);
    }
    std::vector<bool> chosenByVarnelComets(std::vector<std::string> options,
                                           const std::string& from = place) const {
        std::vector<std::string> args = {"list", "--format", "tsv",       "--place",
                                         from,   "--night",  "2026-12-19"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(dir.file("Soft01Cmt.txt"));
        const ProcessResult run = comets(args);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::set<std::string> names;
        const std::vector<std::string> lines = linesOf(run.out);
        for (std::size_t k = 1; k < lines.size(); ++k) {
            names.insert(fieldsOf(lines[k]).front());
        }
        std::vector<bool> chosen;
        for (const CometRow& row : form->table()) {
            chosen.push_back(names.count(std::string(shownName(row.Text()))) > 0);
        }
        return chosen;
    }

    CriteriaDialog* dialog = nullptr;
    BackgroundCount* count = nullptr;
};

TEST_F(ObservingChoice, TicksWhatVarnelCometsChoosesForThePlaceAndTheNights) {
    struct Case {
        std::string name;
        bool visible;
        std::optional<double> seenAtMost;
        std::optional<int> brightest;
        int nights;
        double sunBelow;
        double minAltitude;
    };
    const std::vector<Case> cases = {
        {"visible in a night", true, {}, {}, 1, -12, 10},
        {"visible high up in a dark sky", true, {}, {}, 30, -18, 40},
        {"seen brighter than 16", false, 16.0, {}, 30, -12, 10},
        {"the three brightest", false, {}, 3, 30, -12, 10},
        {"the two brightest of those up high", true, {}, 2, 10, -12, 30},
    };
    std::set<std::vector<bool>> different;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* visible = field<QCheckBox>("visibleOn");
        auto* seen = field<QCheckBox>("seenBrighterThanOn");
        auto* brightest = field<QCheckBox>("brightestOn");
        ASSERT_TRUE(visible->isEnabled()) << "a place is set";
        visible->setChecked(c.visible);
        seen->setChecked(c.seenAtMost.has_value());
        if (c.seenAtMost) {
            field<QDoubleSpinBox>("seenBrighterThan")->setValue(*c.seenAtMost);
        }
        brightest->setChecked(c.brightest.has_value());
        if (c.brightest) {
            field<QSpinBox>("brightest")->setValue(*c.brightest);
        }
        field<QSpinBox>("nights")->setValue(c.nights);
        field<QDoubleSpinBox>("sunBelow")->setValue(c.sunBelow);
        field<QDoubleSpinBox>("minAltitude")->setValue(c.minAltitude);
        settle();

        form->listModel().setAllChecked(false);
        QTest::mouseClick(field<QPushButton>("tickMatching"), Qt::LeftButton);
        std::vector<std::string> options = {"--nights",       std::to_string(c.nights),
                                            "--sun-below",    fixedText(c.sunBelow),
                                            "--min-altitude", fixedText(c.minAltitude)};
        if (c.visible) {
            options.push_back("--visible");
        }
        if (c.seenAtMost) {
            options.insert(options.end(), {"--seen-brighter-than", fixedText(*c.seenAtMost)});
        }
        if (c.brightest) {
            options.insert(options.end(), {"--brightest", std::to_string(*c.brightest)});
        }
        const std::vector<bool> expected = chosenByVarnelComets(options);
        EXPECT_EQ(ticks(), expected);
        const auto matching = std::count(expected.begin(), expected.end(), true);
        EXPECT_EQ(field<QLabel>("matchLine")->text().toStdString(),
                  std::to_string(matching) + " of 12 comets match" + (matching == 1 ? "es" : ""));
        different.insert(expected);
    }
    EXPECT_GE(different.size(), 4U) << "the cases choose differently";
}

// "Detectable from the place" under the place's sky and instrument chooses what
// `varnel-comets list --detectable` chooses with the same settings.
TEST_F(ObservingChoice, DetectableTicksWhatVarnelCometsChoosesForTheSkyAndTheInstrument) {
    openElementList(fiveComets());
    struct Case {
        std::string name;
        double latitude;
        double longitude;
        double height;
        double sky;
        std::optional<std::pair<double, double>> optic;  // magnification, aperture
        double reserve;
        double minAltitude;
    };
    const std::vector<Case> cases = {
        {"the eye at Munich", 48.14, 11.58, 520, 21.0, {}, 1.0, 10},
        {"a telescope at Munich", 48.14, 11.58, 520, 21.0, std::pair{67.0, 200.0}, 1.0, 10},
        {"binoculars in a city at Munich", 48.14, 11.58, 520, 18.0, std::pair{10.0, 50.0}, 1.0, 5},
        {"the eye in a city, a large reserve", 48.14, 11.58, 520, 18.0, {}, 3.0, 10},
        {"a telescope at Sydney, a dark sky", -33.87, 151.21, 58, 22.0, std::pair{25.0, 100.0}, 0.5,
         10},
    };
    std::set<std::vector<bool>> different;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field<QDoubleSpinBox>("latitude")->setValue(c.latitude);
        field<QDoubleSpinBox>("longitude")->setValue(c.longitude);
        field<QDoubleSpinBox>("height")->setValue(c.height);
        field<QDateEdit>("firstNight")->setDate(QDate(2026, 12, 19));
        field<QDoubleSpinBox>("sky")->setValue(c.sky);
        field<QComboBox>("instrument")->setCurrentIndex(c.optic ? 1 : 0);
        if (c.optic) {
            field<QDoubleSpinBox>("magnification")->setValue(c.optic->first);
            field<QDoubleSpinBox>("aperture")->setValue(c.optic->second);
        }
        field<QDoubleSpinBox>("reserve")->setValue(c.reserve);
        field<QSpinBox>("nights")->setValue(10);
        field<QDoubleSpinBox>("minAltitude")->setValue(c.minAltitude);
        field<QCheckBox>("detectableOn")->setChecked(true);
        settle();

        form->listModel().setAllChecked(false);
        QTest::mouseClick(field<QPushButton>("tickMatching"), Qt::LeftButton);
        const std::string instrument =
            c.optic ? fixedText(c.optic->first) + "x" + fixedText(c.optic->second) : "eye";
        const std::vector<bool> expected = chosenByVarnelComets(
            {"--nights", "10", "--min-altitude", fixedText(c.minAltitude), "--detectable", "--sky",
             fixedText(c.sky), "--instrument", instrument, "--reserve", fixedText(c.reserve)},
            placeText(c.latitude, c.longitude, c.height));
        EXPECT_EQ(ticks(), expected);
        different.insert(expected);
    }
    EXPECT_GE(different.size(), 3U) << "the cases choose differently";
}

// A press of "Tick matching" while the count runs waits for it; an edit before it ends
// supersedes both, and the count it started ticks nothing.
TEST_F(ObservingChoice, ACountSupersededByANewerEditEndsWithoutTickingAnything) {
    settle();
    QSignalSpy superseded(count, &BackgroundCount::superseded);
    field<QSpinBox>("nights")->setValue(60);
    field<QCheckBox>("visibleOn")->setChecked(true);  // a count on another thread
    ASSERT_TRUE(dialog->counting());
    // No event is handled between these, so the count is still running for the window,
    // however fast the machine.
    field<QPushButton>("tickMatching")->click();
    field<QDoubleSpinBox>("minAltitude")->setValue(45);
    ASSERT_TRUE(dialog->counting());
    settle();
    EXPECT_EQ(ticks(), std::vector<bool>(12, false)) << "nothing ticked by itself";
    // The superseded count may end after the newer one: it stops once its nights' skies
    // are computed.
    EXPECT_TRUE(superseded.count() == 1 || superseded.wait(60'000));
    EXPECT_EQ(ticks(), std::vector<bool>(12, false));

    // Pressed while a count runs and left alone, the press ticks its result.
    field<QDoubleSpinBox>("minAltitude")->setValue(20);
    ASSERT_TRUE(dialog->counting());
    field<QPushButton>("tickMatching")->click();
    settle();
    EXPECT_EQ(ticks(),
              chosenByVarnelComets({"--nights", "60", "--min-altitude", "20", "--visible"}));
}

// Memory that runs out while the comets are judged on the count's thread ends that count
// with its own signal; the window goes on, and a count after it is heard as before.
TEST(BackgroundCounting, ACountThatRunsOutOfMemoryIsToldAndTheWindowGoesOn) {
    BackgroundCount count;
    QSignalSpy counted(&count, &BackgroundCount::counted);
    QSignalSpy outOfMemory(&count, &BackgroundCount::outOfMemory);
    count.start(
        [](const std::atomic<bool>&) -> std::optional<TableSelection> { throw std::bad_alloc(); });
    ASSERT_TRUE(outOfMemory.wait(60'000));
    EXPECT_EQ(counted.count(), 0);
    EXPECT_FALSE(count.running());

    count.start([](const std::atomic<bool>&) { return std::optional(TableSelection{}); });
    count.finishNow();
    EXPECT_EQ(counted.count(), 1);
    EXPECT_EQ(outOfMemory.count(), 1);
}

// A count is over, and what its work held freed, before the next one starts and before
// its owner goes: nothing of it is left to a thread or an event that may never come.
TEST(BackgroundCounting, ACountEndsAndIsFreedBeforeItIsReplacedOrItsOwnerGoes) {
    const auto untilStopped = [](const std::shared_ptr<int>& held, std::atomic<bool>& ended) {
        return [held, &ended](const std::atomic<bool>& stop) {
            while (!stop) {
                std::this_thread::yield();
            }
            ended = true;
            return std::optional<TableSelection>();
        };
    };
    auto held = std::make_shared<int>(0);
    std::atomic<bool> ended{false};
    auto count = std::make_unique<BackgroundCount>();
    QSignalSpy superseded(count.get(), &BackgroundCount::superseded);
    count->start(untilStopped(held, ended));
    ASSERT_TRUE(count->running());

    auto heldNext = std::make_shared<int>(0);
    std::atomic<bool> endedNext{false};
    count->start(untilStopped(heldNext, endedNext));
    EXPECT_TRUE(ended) << "replaced";
    EXPECT_EQ(held.use_count(), 1) << "replaced";
    EXPECT_EQ(superseded.count(), 1);

    count.reset();
    EXPECT_TRUE(endedNext) << "its owner gone";
    EXPECT_EQ(heldNext.use_count(), 1) << "its owner gone";
}

}  // namespace
}  // namespace varnel::test
