// varnel-comets plan as an observer runs it: its rows against the observing core's windows,
// the calendar read back by libical, the README's own example, and its usage errors.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/plan_calendar.h"
#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
#include "numbers/number_text.h"
#include "observing/detectable_nights.h"
#include "selection/prepared_comets.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

using namespace varnel;
using test::comets;
using test::fieldsOf;
using test::fiveComets;
using test::linesOf;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace {

// Shared by the runs through planArgs. The first test repeats the place, the first night and the
// number of nights as numbers for DetectableNights, so the two must be changed together.
const std::vector<std::string> munich = {"--place",    "48.14,11.58,520", "--night",
                                         "2026-12-19", "--nights",        "10"};

// The place and nights come first, then the test's own options, then the file. more is meant for
// options not already in munich: a test that needs another place or other nights writes its
// arguments out in full.
std::vector<std::string> planArgs(std::vector<std::string> more, const std::string& file) {
    std::vector<std::string> args = {"plan"};
    args.insert(args.end(), munich.begin(), munich.end());
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(file);
    return args;
}

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Holds copies of the text and not libical's pointers, which belong to the calendar that eventsOf
// frees when it returns.
struct ReadEvent {
    std::string uid;
    std::string summary;
    std::string description;
    std::string start;  // "2026-12-19T16:48Z"
    std::string end;
};

// Leaves out the seconds and writes Z without looking at the zone, which is right for times in
// UTC; eventsOf checks that they are. The form is that of minuteText, so times from the calendar
// and from the core can be compared as strings.
std::string minuteTextOf(const icaltimetype& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02dZ", t.year, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

// Parses the text with libical instead of searching it, so folded lines and escaped characters are
// undone as a calendar program would undo them. Checks on the way that it is one calendar that
// keeps iCalendar's rules for its components, and returns the events in the order they stand in
// it.
std::vector<ReadEvent> eventsOf(const std::string& ics) {
    Component calendar(icalparser_parse_string(ics.c_str()));
    EXPECT_NE(calendar, nullptr);
    std::vector<ReadEvent> events;
    // A text that cannot be parsed has already failed the expectation above; returning here keeps
    // a null calendar from the calls below.
    if (!calendar) {
        return events;
    }
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalrestriction_check(calendar.get()), 1) << ics;
    for (icalcomponent* e =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         e != nullptr;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        EXPECT_TRUE(icaltime_is_utc(icalcomponent_get_dtstart(e)));
        EXPECT_TRUE(icaltime_is_utc(icalcomponent_get_dtend(e)));
        events.push_back({icalcomponent_get_uid(e), icalcomponent_get_summary(e),
                          icalcomponent_get_description(e),
                          minuteTextOf(icalcomponent_get_dtstart(e)),
                          minuteTextOf(icalcomponent_get_dtend(e))});
    }
    return events;
}

std::string minuteText(UtMinute m) {
    const CivilMinute c = civilMinuteOf(m);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02dZ", c.date.year, c.date.month,
                  c.date.day, c.hour, c.minute);
    return text;
}

}  // namespace

// Computes the windows directly with the core and expects the command to print the same ones, in
// the plan's order and to three decimals. Then compares the number of lines in the table and in
// json with the number of windows.
TEST(Plan, EachRowIsTheCoresWindowInThePlansOrder) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const auto r = comets(planArgs({"--instrument", "67x200", "--sky", "20", "--format", "tsv"},
                                   dir.file("list.txt")));
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // The damaged comet cannot be judged, and is said so.
    EXPECT_NE(r.err.find("C/2020 D4 Damaged"), std::string::npos) << r.err;

    // What the core says, night by night, then by best minute, then in list order.
    SkySettings settings;
    // These mirror --instrument and --sky in the run above. The other settings keep their defaults
    // on both sides, which is why the run gives no --extinction or --reserve.
    settings.instrument = *parseInstrument("67x200");
    settings.sky = 20;
    const DetectableNights nights({48.14, 11.58, 520}, settings, *nightOf({2026, 12, 19}), 10);
    CometTable table;
    importElementText(fiveComets(), table);
    // The first three members are the sort key: night, best minute and number in the list. The
    // name and the window are carried along for the comparison.
    std::vector<std::tuple<Night, UtMinute, int, std::string, DetectableWindow>> expected;
    for (int i = 1; i <= table.Count(); ++i) {
        const PreparedComet p = prepareComet(table.Item(i)->texts());
        // Leaves out a comet with no orbit or with an unusable field, here the one whose Day is x.
        // The command names it on standard error and gives it no row, so the expected rows must
        // not hold it either.
        if (!p.orbit || !p.unusable.empty()) {
            continue;
        }
        for (const DetectableWindow& w :
             nights.windows(*p.orbit, Brightness{p.absoluteMagnitude, p.slope})) {
            expected.emplace_back(w.night, w.best, i, std::string(shownName(table.Item(i)->Text())),
                                  w);
        }
    }
    // Compares the three key members alone and leaves the name and the window out of it. std::sort
    // may swap elements that compare equal, so the number in the list has to be part of the key
    // for comets with the same best minute.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
               std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    });
    // Without this, a core that found no window and a plan with no rows would agree, and the test
    // would pass on nothing.
    ASSERT_GE(expected.size(), 15u);

    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), expected.size() + 1);
    EXPECT_EQ(fieldsOf(lines[0]),
              (std::vector<std::string>{"Night", "Name", "From", "Until", "Detectable minutes",
                                        "Best time", "Altitude", "Azimuth", "Seen magnitude",
                                        "Sky brightness", "Limiting magnitude", "Margin",
                                        "Moon illuminated", "Moon distance"}));
    const std::regex three(R"(-?\d+\.\d{3})");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [night, best, row, name, w] = expected[i];
        const auto f = fieldsOf(lines[i + 1]);
        ASSERT_EQ(f.size(), 14u) << lines[i + 1];
        const CivilDate d = dateOf(night);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
        EXPECT_EQ(f[0], date);
        EXPECT_EQ(f[1], name);
        EXPECT_EQ(f[2], minuteText(w.from));
        EXPECT_EQ(f[3], minuteText(w.until));
        EXPECT_EQ(f[4], std::to_string(w.minutes));
        EXPECT_EQ(f[5], minuteText(w.best));
        // In the order of fields 6 to 13; fields 0 to 5 are compared as text above. The tolerance
        // is half a unit of the third decimal, the most that rounding can change.
        const double values[] = {w.altitude,          w.azimuth, w.seenMagnitude,   w.skyBrightness,
                                 w.limitingMagnitude, w.margin,  w.moonIlluminated, w.moonDistance};
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_TRUE(std::regex_match(f[6 + k], three)) << f[6 + k];
            EXPECT_NEAR(parseReal(f[6 + k]).value, values[k], 5e-4) << name << " " << k;
        }
        // The margin at the best minute must reach the reserve for the comet to count as
        // detectable. The run gives no --reserve, so this is the default one.
        EXPECT_GE(w.margin, settings.reserve);
    }

    // The table and json hold the same rows.
    const auto tableRun =
        comets(planArgs({"--instrument", "67x200", "--sky", "20"}, dir.file("list.txt")));
    ASSERT_EQ(tableRun.exitStatus, 0) << tableRun.err;
    // The place, the heading and the rows.
    EXPECT_EQ(linesOf(tableRun.out).size(), expected.size() + 2);
    EXPECT_EQ(linesOf(tableRun.out).at(0).rfind("Place: ", 0), 0u);
    const auto json = comets(planArgs({"--instrument", "67x200", "--sky", "20", "--format", "json"},
                                      dir.file("list.txt")));
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    EXPECT_EQ(linesOf(json.out).size(), expected.size() + 2);
    EXPECT_NE(json.out.find("\"Detectable minutes\": "), std::string::npos);
}

// Runs the same plan as tsv and as a calendar and pairs them by position: event i belongs to row i
// + 1, after the heading. This needs both formats to keep the plan's order.
TEST(Plan, TheCalendarReadsBackOneEventARow) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const auto tsv =
        comets(planArgs({"--instrument", "67x200", "--format", "tsv"}, dir.file("list.txt")));
    const auto ics =
        comets(planArgs({"--instrument", "67x200", "--format", "ics"}, dir.file("list.txt")));
    ASSERT_EQ(ics.exitStatus, 0) << ics.err;
    const auto rows = linesOf(tsv.out);
    const std::vector<ReadEvent> events = eventsOf(ics.out);
    ASSERT_EQ(events.size() + 1, rows.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto f = fieldsOf(rows[i + 1]);
        const ReadEvent& e = events[i];
        EXPECT_EQ(e.start, f[2]);
        // To the end of the last detectable minute.
        const auto until = minuteOf({{std::stoi(f[3].substr(0, 4)), std::stoi(f[3].substr(5, 2)),
                                      std::stoi(f[3].substr(8, 2))},
                                     std::stoi(f[3].substr(11, 2)),
                                     std::stoi(f[3].substr(14, 2))});
        ASSERT_TRUE(until);
        // Until names the last minute still detectable, while an event's end is the first moment
        // outside it, so an Until of 16:59 gives an end of 17:00. Adding to the minute count and
        // not to the text carries into the next hour or day.
        EXPECT_EQ(e.end, minuteText(*until + 1));
        EXPECT_EQ(e.summary.find(f[1] + ": magnitude "), 0u) << e.summary;
        EXPECT_NE(e.summary.find("best " + f[5].substr(11)), std::string::npos) << e.summary;
        EXPECT_NE(e.description.find("limiting magnitude"), std::string::npos);
        EXPECT_NE(e.description.find("67x200"), std::string::npos);
    }
    // The same place, night and comet keep their UIDs under another sky and instrument, as
    // far as the same comets are detectable in the same nights; another place changes them.
    const auto other =
        eventsOf(comets(planArgs({"--instrument", "67x200", "--sky", "20.5", "--format", "ics"},
                                 dir.file("list.txt")))
                     .out);
    // Events are paired by position. A sky that added or dropped a window would shift the pairs,
    // so the two calendars must first hold equally many.
    ASSERT_EQ(other.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(other[i].uid, events[i].uid);
    }
    std::vector<std::string> uids;
    uids.reserve(events.size());
    for (const ReadEvent& e : events) {
        uids.push_back(e.uid);
    }
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(std::adjacent_find(uids.begin(), uids.end()), uids.end()) << "UIDs are unique";
    // Written out because planArgs has the place built in. The longitude differs by 0.01 degrees,
    // and that must be enough to give another UID.
    std::vector<std::string> moved = {
        "plan", "--place",      "48.14,11.59,520", "--night",  "2026-12-19", "--nights",
        "10",   "--instrument", "67x200",          "--format", "ics",        dir.file("list.txt")};
    const auto elsewhere = eventsOf(comets(moved).out);
    ASSERT_FALSE(elsewhere.empty());
    EXPECT_EQ(std::find_if(elsewhere.begin(), elsewhere.end(),
                           [&](const ReadEvent& e) { return e.uid == events[0].uid; }),
              elsewhere.end());
}

// A calendar's text holds no control characters: a name with some (a damaged list) is
// shown in the summary as the table shows it, written out.
TEST(Plan, ANameWithControlCharactersIsWrittenOutInTheCalendar) {
    TempDir dir;
    std::string list;
    for (const std::string& line : linesOf(fiveComets())) {
        // Puts two control characters over the first two of each line. The length stays the same,
        // so the columns that follow do not move and the elements can still be read.
        list += std::string("\x7f\x01") + line.substr(2) + "\n";
    }
    writeBytes(dir.file("list.txt"), list);
    const auto ics =
        comets(planArgs({"--instrument", "67x200", "--format", "ics"}, dir.file("list.txt")));
    ASSERT_EQ(ics.exitStatus, 0) << ics.err;
    EXPECT_EQ(std::count_if(ics.out.begin(), ics.out.end(),
                            [](char c) {
                                // char may be signed; without the cast, the bytes of UTF-8 above
                                // 0x7f could be negative and would count as below 0x20.
                                const auto byte = static_cast<unsigned char>(c);
                                return byte != '\r' && byte != '\n' &&
                                       (byte < 0x20 || byte == 0x7f);
                            }),
              0);
    const std::vector<ReadEvent> events = eventsOf(ics.out);
    ASSERT_FALSE(events.empty());
    // The summary now begins with eight visible characters, backslashes included. The calendar's
    // text escapes each backslash, and libical takes that off again when it reads the summary.
    EXPECT_EQ(events[0].summary.find("\\x7f\\x01"), 0u) << events[0].summary;
}

// --place takes a longitude past 180 as counted on westwards and -0 as 0: the same place
// written either way plans the same nights, and its events keep their UIDs.
TEST(Plan, OnePlaceWrittenTwoWaysHasTheSameUids) {
    const Night night = *nightOf({2027, 1, 4});
    // 286 - 360 = -74, and 360 comes round to 0. A negative zero equals zero in a comparison but
    // is printed with its sign, so a UID made from the text of the numbers would differ if the
    // sign were kept.
    const std::pair<Place, Place> same[] = {
        {{40.7, 286, 10}, {40.7, -74, 10}},
        {{48, 360, 0}, {48, 0, 0}},
        {{-0.0, -0.0, -0.0}, {0, 0, 0}},
        {{51.5, -0.0, 20}, {51.5, 0, 20}},
    };
    for (const auto& [one, other] : same) {
        EXPECT_EQ(planEventUid("2P/Encke", night, one), planEventUid("2P/Encke", night, other))
            << one.latitude << "," << one.longitude << "," << one.height;
    }
    // West and east of the date line the nights are named apart: not the same place here.
    EXPECT_NE(planEventUid("2P/Encke", night, {0, 180, 0}),
              planEventUid("2P/Encke", night, {0, -180, 0}));
}

// A comet listed twice (two sets of its elements, or two names alike in their first 20
// characters) has two events a night that a calendar must tell apart; the first keeps the
// UID it has alone.
TEST(Plan, ACometListedTwiceHasTwoUidsANight) {
    // Plans the list alone and then the list written twice. There must be twice the events, no UID
    // repeated, and each UID of the single list among them: so one of a pair keeps the UID it has
    // alone and the other gets a new one.
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    const std::string twice = fiveComets() + fiveComets();
    writeBytes(dir.file("twice.txt"), twice);
    const auto once = eventsOf(
        comets(planArgs({"--instrument", "67x200", "--format", "ics"}, dir.file("list.txt"))).out);
    const auto both = eventsOf(
        comets(planArgs({"--instrument", "67x200", "--format", "ics"}, dir.file("twice.txt"))).out);
    ASSERT_FALSE(once.empty());
    ASSERT_EQ(both.size(), 2 * once.size());
    std::vector<std::string> uids;
    uids.reserve(both.size());
    for (const ReadEvent& e : both) {
        uids.push_back(e.uid);
    }
    for (const ReadEvent& e : once) {
        EXPECT_NE(std::find(uids.begin(), uids.end(), e.uid), uids.end()) << e.uid;
    }
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(std::adjacent_find(uids.begin(), uids.end()), uids.end()) << "UIDs are unique";
}

// The README's example, as it stands there, run on a list of eight comets: the calendar of
// the next 30 nights from now, whatever comets it holds then.
TEST(Plan, TheReadmesExampleWritesACalendar) {
    TempDir dir;
    writeBytes(dir.file("Soft01Cmt.txt"), fiveComets() + test::sampleElementList());
    const std::string readme = readBytes(VARNEL_SOURCE_DIR "/README.md");
    // Captures the command up to the redirection, which is left out because the calendar is read
    // from the program's standard output. The example must stay on one line, name the instrument
    // as 10x50 and write to comets.ics, or it is not found.
    const std::regex example(
        R"(\n(varnel-comets plan [^\n]*--instrument 10x50[^\n]*) > comets\.ics\n)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(readme, found, example)) << "the README's example is gone";
    std::vector<std::string> args;
    // Splits at white space only. Quotes are not understood, so the README's example has to do
    // without quoted arguments.
    std::istringstream words(found[1].str());
    for (std::string word; words >> word;) {
        args.push_back(word);
    }
    ASSERT_EQ(args.front(), "varnel-comets");
    ASSERT_EQ(args.back(), "Soft01Cmt.txt");
    args.erase(args.begin());
    args.back() = dir.file("Soft01Cmt.txt");
    const auto r = comets(args);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<ReadEvent> events = eventsOf(r.out);
    // END:VCALENDAR and its line end are 13 + 2 = 15 characters, so the last one must finish the
    // output, with nothing after it.
    EXPECT_EQ(r.out.rfind("END:VCALENDAR\r\n"), r.out.size() - 15);
    // May run no times, since the comets that are detectable depend on the day of the run. The
    // calendar itself has been checked by eventsOf even then.
    for (const ReadEvent& e : events) {
        EXPECT_NE(e.description.find("10x50 under a sky of 19.5"), std::string::npos)
            << e.description;
    }
}

TEST(Plan, UsageErrorsNameTheOption) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets());
    // The first two cases leave out the place. The last names no file: planArgs puts an empty
    // string where the file would be, and the loop removes it before the run.
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
        {{"plan", dir.file("list.txt")}, "plan needs --place"},
        {{"plan", "--nights", "3", dir.file("list.txt")}, "plan needs --place"},
        {planArgs({"--format", "xml"}, dir.file("list.txt")), "--format takes table, tsv"},
        {planArgs({"--instrument", "10x"}, dir.file("list.txt")), "--instrument takes eye"},
        {planArgs({"--sky", "23"}, dir.file("list.txt")), "--sky takes"},
        {planArgs({"--extinction", "0"}, dir.file("list.txt")), "--extinction takes"},
        {planArgs({"--reserve", "6"}, dir.file("list.txt")), "--reserve takes"},
        {planArgs({"--observe"}, dir.file("list.txt")), "unknown option --observe"},
        {planArgs({"--format", "ics", "--local-time"}, dir.file("list.txt")),
         "--local-time has no effect on an iCalendar file"},
        {planArgs({}, ""), "plan takes one file"},
    };
    for (const auto& [args, said] : cases) {
        std::vector<std::string> line = args;
        line.erase(std::remove(line.begin(), line.end(), std::string()), line.end());
        const auto r = comets(line);
        EXPECT_EQ(r.exitStatus, 2) << said;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

namespace {

// TZ set for the programs this test runs, and put back after.
class TimeZoneOfChildren {
  public:
    // Remembers TZ before changing it. The value is copied into a string, because the pointer from
    // getenv may no longer be valid once the variable is set. The environment belongs to the whole
    // process, so one zone is in force at a time.
    explicit TimeZoneOfChildren(const char* zone) {
        if (const char* was = std::getenv("TZ")) {
            was_ = was;
        }
        set(zone);
    }
    // Sets the old value again, or removes TZ if there was none. As a destructor it also runs when
    // an ASSERT leaves the test early.
    ~TimeZoneOfChildren() { set(was_ ? was_->c_str() : nullptr); }
    TimeZoneOfChildren(const TimeZoneOfChildren&) = delete;
    TimeZoneOfChildren& operator=(const TimeZoneOfChildren&) = delete;

  private:
    // TZ set to `zone`, or taken away for none.
    static void set(const char* zone) {
#ifdef _WIN32
        // On Windows an empty value removes the variable, so this one call covers both cases.
        _putenv_s("TZ", zone != nullptr ? zone : "");
#else
        if (zone != nullptr) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
#endif
    }

    std::optional<std::string> was_;
};

// "2027-03-28T00:30Z" (seconds "T00:30:15Z" too) as its minute of the system clock.
std::chrono::sys_seconds utOf(const std::string& text) {
    using namespace std::chrono;
    // Reads by position: year at 0, month at 5, day at 8, hour at 11 and minute at 14. Seconds
    // come after these and do not move them, so both forms of the text can be read.
    const year_month_day date{year{std::stoi(text.substr(0, 4))},
                              month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
                              day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))}};
    return sys_days{date} + hours{std::stoi(text.substr(11, 2))} +
           minutes{std::stoi(text.substr(14, 2))};
}

// The moment `ut` as a clock `ahead` minutes ahead of UT writes it.
std::string localText(const std::string& ut, int ahead) {
    using namespace std::chrono;
    // Adding to the time point carries into the next date where needed: 2026-12-19T23:30Z at 120
    // minutes ahead becomes 2026-12-20T01:30+02:00. floor then gives the local midnight, and what
    // is left over is the clock time.
    const sys_seconds local = utOf(ut) + minutes{ahead};
    const sys_days date = floor<days>(local);
    const year_month_day ymd{date};
    const hh_mm_ss clock{local - date};
    // The text must end in Z. Without seconds it is 17 characters long and 17 - 17 = 0 are taken;
    // with them it is 20 long and the three of ":15" are taken.
    const std::string seconds = ut.substr(16, ut.size() - 17);  // ":SS" or nothing
    char text[64];
    // The sign is written on its own and the offset taken without it, so -300 gives -05:00 and 345
    // gives +05:45.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d%s%c%02d:%02d",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), seconds.c_str(), ahead < 0 ? '-' : '+',
                  std::abs(ahead) / 60, std::abs(ahead) % 60);
    return text;
}

}  // namespace

// --local-time writes each time of a plan or a listing in the system's time zone, with the
// offset of that moment: over the night summer time begins, the evening's times are an
// hour ahead of UT and the morning's two. The columns named so, and no other, change.
TEST(Plan, LocalTimeWritesEveryTimeInTheSystemsZoneWithItsOffset) {
    TempDir dir;
    writeBytes(dir.file("list.txt"), fiveComets() + test::sampleElementList());
    // A zone of the south whose summer time begins on the third Sunday of December, at
    // 03:00 of its standard time: 2026-12-20 02:00 UT, in the night of the 19th.
    const char* const southern = "XST-1XDT,M12.3.0/3,M3.1.0/3";
    // The expected offset in minutes, worked out apart from the program. In a POSIX zone text the
    // sign is turned round: XST-1 is one hour ahead of UT, and XDT, with no offset given, one hour
    // more. At 02:00 UT itself the offset is already 120.
    const auto summer = [](const std::string& ut) {
        return utOf(ut) < utOf("2026-12-20T02:00Z") ? 60 : 120;
    };
    struct Case {
        const char* zone;
        std::vector<std::string> args;
        std::vector<std::string> timeColumns;
        std::function<int(const std::string&)> ahead;
    };
    // The zone <+0545>-5:45 is 5 hours and 45 minutes ahead of UT, which tests an offset that is
    // not in whole hours. EST5 is five hours behind and has no summer time; its moments carry
    // seconds, and 00:00:15Z would be written as 19:00:15-05:00 of the day before.
    const std::vector<Case> cases = {
        {southern,
         {"plan", "--place", "48.14,11.58,520", "--night", "2026-12-18", "--nights", "3",
          "--instrument", "67x200"},
         {"From", "Until", "Best time"},
         summer},
        {"<+0545>-5:45",
         {"list", "--observe", "--place", "27.7,85.3,1400", "--night", "2026-12-19"},
         {"Best time"},
         [](const std::string&) { return 5 * 60 + 45; }},
        {"EST5",
         {"list", "--ephemeris", "--on", "2027-03-27T22:00:15", "--until", "2027-03-28T04:00:15",
          "--every", "2h"},
         {"Moment"},
         [](const std::string&) { return -5 * 60; }},
    };
    for (const Case& c : cases) {
        // Set before both runs and put back at the end of each turn of the loop. The run without
        // --local-time has the same zone, and its times must still be in UT.
        const TimeZoneOfChildren zone(c.zone);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "tsv", dir.file("list.txt")});
        const auto ut = comets(args);
        args.insert(args.begin() + 1, "--local-time");
        const auto local = comets(args);
        ASSERT_EQ(ut.exitStatus, 0) << ut.err;
        ASSERT_EQ(local.exitStatus, 0) << local.err;
        const auto utLines = linesOf(ut.out);
        const auto localLines = linesOf(local.out);
        ASSERT_EQ(utLines.size(), localLines.size()) << c.zone;
        ASSERT_GT(utLines.size(), 1u) << c.zone;
        const std::vector<std::string> headings = fieldsOf(utLines[0]);
        std::set<int> offsets;
        for (std::size_t i = 1; i < utLines.size(); ++i) {
            const auto utFields = fieldsOf(utLines[i]);
            const auto localFields = fieldsOf(localLines[i]);
            ASSERT_EQ(utFields.size(), localFields.size());
            for (std::size_t k = 0; k < headings.size(); ++k) {
                const bool time = std::find(c.timeColumns.begin(), c.timeColumns.end(),
                                            headings[k]) != c.timeColumns.end();
                // Other columns, and the empty time cells of a comet that is not up in darkness,
                // must read the same in both runs.
                if (!time || utFields[k].empty()) {
                    EXPECT_EQ(localFields[k], utFields[k]) << headings[k];
                    continue;
                }
                ASSERT_EQ(utFields[k].back(), 'Z') << utFields[k];
                const int ahead = c.ahead(utFields[k]);
                offsets.insert(ahead);
                EXPECT_EQ(localFields[k], localText(utFields[k], ahead)) << c.zone;
            }
        }
        // The plan crosses the change; the others hold their one offset.
        EXPECT_EQ(offsets.size(), c.zone == southern ? 2u : 1u) << c.zone;
    }

    // Without a column of times, --local-time would change nothing.
    const auto r = comets({"list", "--local-time", "--ephemeris", dir.file("list.txt")});
    // Refused as a usage error, like other options that would do nothing. --ephemeris without
    // --until prints no column of times for the option to change.
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.err.find("--local-time has no effect here: it needs a column of times, "
                         "--observe or --until."),
              std::string::npos)
        << r.err;
}
