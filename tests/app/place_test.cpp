#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>

#include <filesystem>

#include "app/criteria_dialog.h"
#include "app/form1_fixture.h"
#include "app/observing_fields.h"
#include "app/place_group.h"
#include "app/place_settings.h"
#include "files/sink_test_support.h"

namespace varnel::test {
namespace {

TEST(PlaceSettingsText, ReadsWhatItWritesAndRefusesAnythingElse) {
    const PlaceFields munich{true, 48.1374, 11.5755, 520};
    EXPECT_EQ(placeFromSettingsText(placeSettingsText(munich)), munich);
    const PlaceFields unset{false, -33.5, 359.25, -12};
    EXPECT_EQ(placeFromSettingsText(placeSettingsText(unset)), unset);

    const std::string good = "inUse=true\nlatitude=48.1374\nlongitude=11.5755\nheight=520\n";
    // What a person editing the file by hand may leave, and still a place.
    for (const std::string& text : std::vector<std::string>{
             "[Place]\r\n" + std::string("inUse=true\r\nlatitude=48.1374\r\n") +
                 "longitude=11.5755\r\nheight=520\r\n",
             "; the editor's place\n[Other]\nlatitude=1\n[Place]\n" + good,
             "[Place]\n  latitude = 48.1374 \nlongitude=+11.5755\nheight=520\ninUse=true\nzoom=3\n",
         }) {
        EXPECT_EQ(placeFromSettingsText(text), munich) << text;
    }
    for (const std::string& text : std::vector<std::string>{
             std::string(),
             good,                                                    // outside the section
             "[Place]\ninUse=true\nlatitude=48.1\nlongitude=11.5\n",  // no height
             "[Place]\n" + good + "latitude=47\n",                    // said twice
             "[Place]\n" + good + "a line without a value\n",
             "[Place]\ninUse=yes\nlatitude=48.1\nlongitude=11.5\nheight=520\n",
             "[Place]\ninUse=true\nlatitude=48,1\nlongitude=11.5\nheight=520\n",
             "[Place]\ninUse=true\nlatitude=90.5\nlongitude=11.5\nheight=520\n",
             "[Place]\ninUse=true\nlatitude=48.1\nlongitude=-180.5\nheight=520\n",
             "[Place]\ninUse=true\nlatitude=48.1\nlongitude=11.5\nheight=nan\n",
             "[Place]\ninUse=true\nlatitude=48.1\xff\nlongitude=11.5\nheight=5\n",
         }) {
        EXPECT_EQ(placeFromSettingsText(text), std::nullopt) << text;
    }
}

// The sky, the instrument and the reserve are kept with the place; a file saved before
// they were has its place read all the same, under the sky a new place gets.
TEST(PlaceSettingsText, KeepsTheSkyAndTheInstrumentAndReadsFilesSavedWithoutThem) {
    PlaceFields garden{true, 48.1374, 11.5755, 520};
    garden.sky = 19.75;
    garden.instrument = optics(10, 50);
    garden.reserve = 1.5;
    EXPECT_EQ(placeFromSettingsText(placeSettingsText(garden)), garden);
    EXPECT_THAT(placeSettingsText(garden),
                testing::HasSubstr("sky=19.75\ninstrument=10x50\nreserve=1.5\n"));

    const std::string place =
        "[Place]\ninUse=true\nlatitude=48.1374\nlongitude=11.5755\n"
        "height=520\n";
    const std::optional<PlaceFields> older = placeFromSettingsText(place);
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->sky, SkySettings{}.sky);
    EXPECT_EQ(older->instrument, nakedEye());
    EXPECT_EQ(older->reserve, SkySettings{}.reserve);
    for (const char* wrong : {"sky=15.9", "sky=22.6", "instrument=binoculars", "instrument=10x4",
                              "reserve=5.5", "reserve=1,5", "sky=20\nsky=21"}) {
        EXPECT_EQ(placeFromSettingsText(place + wrong + "\n"), std::nullopt) << wrong;
    }
}

// A window started with the configuration folder pointed at a fresh folder of its own.
class ConfigurationFolder {
  protected:
    ConfigurationFolder() : before_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.path().string()));
    }
    ~ConfigurationFolder() { qputenv("XDG_CONFIG_HOME", before_); }

    std::string settingsFile() const {
        return config_.file("varnel-comet-editor/varnel-comet-editor.conf");
    }

    TempDir config_;

  private:
    QByteArray before_;
};

class Place : public ConfigurationFolder, public Form1Test {
  protected:
    CriteriaDialog* openCriteria(Form1& window) {
        window.tickByCriteria();
        auto* dialog = window.findChild<CriteriaDialog*>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static QDoubleSpinBox* field(CriteriaDialog* dialog, const char* name) {
        auto* found = dialog->findChild<QDoubleSpinBox*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Gives a place field a new value as a person does: types it and presses Enter.
    static void enter(CriteriaDialog* dialog, const char* name, const char* text) {
        QDoubleSpinBox* spin = field(dialog, name);
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QString::fromUtf8(text));
        QTest::keyClick(spin, Qt::Key_Return);
    }
    // Closes the dialog and lets it go, so the next opening makes a new one.
    static void closeCriteria(CriteriaDialog* dialog) {
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void tickPlace(CriteriaDialog* dialog) {
        QTest::keyClick(dialog->placeGroup(), Qt::Key_Space);
    }
    bool settingsExist() const { return std::filesystem::exists(settingsFile()); }
};

TEST_F(Place, IsSavedWhenChangedAndOnlyThenAndReadAtTheNextStart) {
    EXPECT_FALSE(form->criteria().place.inUse) << "no place before the user gives one";
    CriteriaDialog* dialog = openCriteria(*form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->placeGroup()->isChecked());
    closeCriteria(dialog);
    EXPECT_FALSE(settingsExist()) << "opening and closing the criteria changes nothing";

    dialog = openCriteria(*form);
    tickPlace(dialog);
    ASSERT_TRUE(settingsExist()) << "ticking the group sets a place";
    enter(dialog, "latitude", "-33.8688");
    enter(dialog, "longitude", "151.2093");
    enter(dialog, "height", "58");
    const PlaceFields sydney{true, -33.8688, 151.2093, 58};
    EXPECT_EQ(form->criteria().place, sydney);
    EXPECT_EQ(readBytes(settingsFile()), placeSettingsText(sydney));
    closeCriteria(dialog);

    // The next start: a new window reads the place and shows it.
    Form1 next(std::make_unique<ScriptedDialogs>());
    EXPECT_EQ(next.criteria().place, sydney);
    dialog = openCriteria(next);
    EXPECT_TRUE(dialog->placeGroup()->isChecked());
    EXPECT_EQ(field(dialog, "latitude")->text(), QStringLiteral("-33.8688\u00B0"));
    EXPECT_EQ(field(dialog, "longitude")->text(), QStringLiteral("151.2093\u00B0"));
    EXPECT_EQ(field(dialog, "height")->text(), QStringLiteral("58 m"));
    // Reading the file is not changing the place: nothing is written back.
    std::filesystem::remove(settingsFile());
    closeCriteria(dialog);
    EXPECT_FALSE(settingsExist());

    // The sky and the instrument are the place's: changed, they are saved with it, and
    // the next start shows them.
    dialog = openCriteria(next);
    enter(dialog, "sky", "19.5");
    auto* instrument = dialog->findChild<QComboBox*>("instrument");
    ASSERT_NE(instrument, nullptr);
    EXPECT_FALSE(field(dialog, "magnification")->isEnabled()) << "the naked eye has none";
    instrument->setCurrentIndex(1);
    EXPECT_TRUE(field(dialog, "magnification")->isEnabled());
    enter(dialog, "magnification", "7");
    enter(dialog, "aperture", "35");
    enter(dialog, "reserve", "2");
    PlaceFields seen = sydney;
    seen.sky = 19.5;
    seen.instrument = optics(7, 35);
    seen.reserve = 2;
    EXPECT_EQ(next.criteria().place, seen);
    EXPECT_EQ(placeFromSettingsText(readBytes(settingsFile())), seen);
    closeCriteria(dialog);
    {
        Form1 third(std::make_unique<ScriptedDialogs>());
        EXPECT_EQ(third.criteria().place, seen);
        dialog = openCriteria(third);
        EXPECT_EQ(field(dialog, "aperture")->text(), QStringLiteral("35 mm"));
        EXPECT_EQ(dialog->findChild<QComboBox*>("instrument")->currentIndex(), 1);
        closeCriteria(dialog);
    }
    // Back to the eye and the sky a new place gets: the place as it was.
    dialog = openCriteria(next);
    dialog->findChild<QComboBox*>("instrument")->setCurrentIndex(0);
    enter(dialog, "sky", "21");
    enter(dialog, "reserve", "1");
    EXPECT_EQ(next.criteria().place, sydney);
    EXPECT_EQ(placeFromSettingsText(readBytes(settingsFile())), sydney);
    closeCriteria(dialog);

    // Unticked, the place is kept with its values, as not in use.
    dialog = openCriteria(next);
    tickPlace(dialog);
    EXPECT_EQ(placeFromSettingsText(readBytes(settingsFile())),
              (PlaceFields{false, -33.8688, 151.2093, 58}));
    // The configuration folder holds the editor's file and nothing of Qt's own.
    EXPECT_EQ(config_.names(), std::vector<std::string>{"varnel-comet-editor"});
}

// The first night proposed is the coming one at the place being typed, until the user
// chooses one. Nearly a day apart in local time, the two places have their coming
// nights on different dates.
TEST_F(Place, TheFirstNightFollowsThePlaceTypedUntilTheUserChoosesOne) {
    CriteriaDialog* dialog = openCriteria(*form);
    tickPlace(dialog);
    auto* firstNight = dialog->findChild<QDateEdit*>("firstNight");
    ASSERT_NE(firstNight, nullptr);
    auto comingNight = [](double longitude) {
        // No night in the fields: the coming one at the place.
        return dateOfNight(firstNightOf({true, 0, longitude, 0}, ObservingFields{}));
    };
    enter(dialog, "latitude", "0");
    enter(dialog, "longitude", "179");
    const QDate east = comingNight(179);
    EXPECT_EQ(firstNight->date(), east);
    enter(dialog, "longitude", "-179");
    const QDate west = comingNight(-179);
    if (east == west) {
        // For some eight minutes a day, while it is just before dawn at 179 E and just
        // after it at 179 W, both coming nights are named by the same date.
        GTEST_SKIP() << "the two places' coming nights fall on the same date at this minute";
    }
    EXPECT_EQ(firstNight->date(), west);
    EXPECT_EQ(form->criteria().observing.firstNight, west);

    // Chosen by the user, the night stays where the place goes, and at the next opening.
    dialog->findChild<QCheckBox*>("visibleOn")->setChecked(true);
    ASSERT_TRUE(firstNight->isEnabled());
    firstNight->setFocus();
    QTest::keyClick(firstNight, Qt::Key_Home);
    QTest::keyClicks(firstNight, QStringLiteral("2027-02-01"));
    enter(dialog, "longitude", "179");
    EXPECT_EQ(firstNight->date(), QDate(2027, 2, 1));
    closeCriteria(dialog);
    dialog = openCriteria(*form);
    EXPECT_EQ(dialog->findChild<QDateEdit*>("firstNight")->date(), QDate(2027, 2, 1));
    EXPECT_EQ(form->criteria().observing.firstNight, QDate(2027, 2, 1));
}

bool aMessageBoxIsOpen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

TEST_F(Place, ADamagedSettingsFileIsIgnoredWithoutAWordAndReplacedAtTheNextChange) {
    std::filesystem::create_directories(std::filesystem::path(settingsFile()).parent_path());
    writeBytes(settingsFile(), "[Place]\ninUse=true\nlatitude=\x01\x02\xff\nlongitude=1\n");
    Form1 next(std::make_unique<ScriptedDialogs>());
    EXPECT_FALSE(next.criteria().place.inUse);
    CriteriaDialog* dialog = openCriteria(next);
    EXPECT_FALSE(aMessageBoxIsOpen());
    tickPlace(dialog);
    EXPECT_EQ(placeFromSettingsText(readBytes(settingsFile())), (PlaceFields{true, 0, 0, 0}));
    EXPECT_FALSE(dialog->findChild<QLabel*>("placeSaveProblem")->isVisible());
}

// A file of the editor's own that it may not read (mode 000) in a folder it may write
// holds nothing to lose: it is replaced at the next change, and the one after, as a
// damaged one is. Written by nobody where the tests run as root, for whom mode 000 is
// no bar.
TEST(PlaceSettingsFile, AnUnreadableFileInAWritableFolderIsReplacedAtTheNextChange) {
    TempDir dir;
    const std::string folder = dir.file("config");
    const std::string path = folder + "/varnel-comet-editor.conf";
    std::filesystem::create_directory(folder);
    writeBytes(path, placeSettingsText({true, 48.1374, 11.5755, 520}));
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const std::string told = inChild(
        [&] {
            const PlaceSettings settings(QString::fromStdString(path));
            std::string said;
            for (const PlaceFields& place :
                 {PlaceFields{true, -33.8688, 151.2093, 58}, PlaceFields{false, 1, 2, 3}}) {
                if (const Result<void> saved = settings.write(place); !saved.ok()) {
                    said += saved.failure().description + "\n";
                } else if (settings.read() != place) {
                    said += "not read back\n";
                }
            }
            return said;
        },
        true);
    EXPECT_EQ(told, "");
    EXPECT_EQ(placeFromSettingsText(readBytes(path)), (PlaceFields{false, 1, 2, 3}));
}

// A folder where the file should be can be neither read nor replaced: the place is
// unset at start, and a change says in the dialog, not in a box, that it was not saved.
TEST_F(Place, AnUnreadableSettingsFileIsIgnoredAndAFailedSaveIsToldInTheDialog) {
    std::filesystem::create_directories(settingsFile());
    Form1 next(std::make_unique<ScriptedDialogs>());
    EXPECT_FALSE(next.criteria().place.inUse);
    CriteriaDialog* dialog = openCriteria(next);
    tickPlace(dialog);
    EXPECT_TRUE(next.criteria().place.inUse) << "the place holds while the window is open";
    auto* problem = dialog->findChild<QLabel*>("placeSaveProblem");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_THAT(problem->text().toStdString(),
                testing::StartsWith("The place could not be saved in \u201C" + settingsFile()));
    EXPECT_FALSE(aMessageBoxIsOpen());
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

// However long, the sentence saying the place was not saved is shown whole: the dialog
// grows to give its lines the height they take at the width they have.
TEST_F(Place, TheSentenceThatThePlaceWasNotSavedIsShownWhole) {
    // A folder where the file should be: the sentence takes several lines.
    std::filesystem::create_directories(settingsFile());
    Form1 next(std::make_unique<ScriptedDialogs>());
    CriteriaDialog* dialog = openCriteria(next);
    dialog->show();
    QApplication::processEvents();
    tickPlace(dialog);
    QApplication::processEvents();
    auto* problem = dialog->findChild<QLabel*>("placeSaveProblem");
    ASSERT_TRUE(problem->isVisible());
    // The dialog grows as its layout is done again, which a loaded machine may leave for
    // a later turn of the event loop than the first.
    const auto cutShort = [problem] {
        return problem->contentsRect().height() <
               problem->heightForWidth(problem->contentsRect().width());
    };
    for (int turn = 0; turn < 100 && cutShort(); ++turn) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    const int needed = problem->heightForWidth(problem->contentsRect().width());
    EXPECT_GE(problem->contentsRect().height(), needed) << problem->text().toStdString();
    // And inside the dialog, not below its edge.
    const QRect shown(problem->mapTo(dialog, QPoint(0, 0)), problem->size());
    EXPECT_TRUE(dialog->rect().contains(shown));
}

}  // namespace
}  // namespace varnel::test
