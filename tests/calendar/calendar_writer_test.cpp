// The calendar as a calendar program reads it: parsed back by libical, checked against the
// format's rules for a published calendar, every text and time as it was given.
#include "calendar/calendar_writer.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <memory>
#include <string>
#include <vector>

namespace varnel {
namespace {

// Freeing a component frees its properties and the events inside it too, so the calendar is the
// one owner here and the event pointers reached from it are never freed on their own.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The result of minuteOf is dereferenced untested, so the arguments must name a real date and
// time.
UtMinute minuteAt(int year, int month, int day, int hour, int minute) {
    return *minuteOf({{year, month, day}, hour, minute});
}

// Puts the text together in the only order that makes a calendar: opening, events in the order
// given, close. One writer serves the whole text, so every event carries the same madeAt as its
// stamp. With no events the text is just the opening and the close.
std::string calendarOf(const std::vector<CalendarEvent>& events, UtMinute madeAt) {
    const CalendarWriter writer(madeAt);
    std::string text = writer.opening();
    for (const CalendarEvent& e : events) {
        text += writer.event(e);
    }
    return text + writer.close();
}

// The texts are std::string copies, because libical's getters point into memory that goes away
// with the component.
struct ReadEvent {
    std::string uid;
    std::string summary;
    std::string description;
    icaltimetype start;
    icaltimetype end;
    icaltimetype stamp;
};

// The walk's position is kept inside the calendar component itself, so the loop body must not
// start another walk over the same calendar. Events come out in file order, which lets the test
// compare them by index.
std::vector<ReadEvent> eventsOf(icalcomponent* calendar) {
    std::vector<ReadEvent> events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        events.push_back({icalcomponent_get_uid(e), icalcomponent_get_summary(e),
                          icalcomponent_get_description(e), icalcomponent_get_dtstart(e),
                          icalcomponent_get_dtend(e), icalcomponent_get_dtstamp(e)});
    }
    return events;
}

// Asks for UTC as well as for the right digits: a floating time such as 17:42 without a zone would
// match every field and still mean another moment. A UtMinute has no seconds, hence the fixed 0.
void expectUtc(const icaltimetype& t, UtMinute minute) {
    const CivilMinute civil = civilMinuteOf(minute);
    EXPECT_TRUE(icaltime_is_utc(t));
    EXPECT_EQ(t.year, civil.date.year);
    EXPECT_EQ(t.month, civil.date.month);
    EXPECT_EQ(t.day, civil.date.day);
    EXPECT_EQ(t.hour, civil.hour);
    EXPECT_EQ(t.minute, civil.minute);
    EXPECT_EQ(t.second, 0);
}

// The second event runs from 23:59 to 00:01 the next day, so a writer that took the end's date
// from its start would fail here.
TEST(CalendarWriter, EventsReadBackAsTheyWereGiven) {
    const std::vector<CalendarEvent> events = {
        {"20270105-0123456789abcdef@varnel-comets", minuteAt(2027, 1, 5, 17, 42),
         minuteAt(2027, 1, 5, 19, 3), "C/2026 A1 (Observer) 8.4 mag, best 18:10Z WSW",
         "Seen magnitude 8.4; limiting magnitude 10.6; margin 2.2."},
        // Everything the format escapes or folds: commas, semicolons, a backslash, a line
        // end, text past 75 octets, and letters of more than one byte.
        {"20270106-fedcba9876543210@varnel-comets", minuteAt(2027, 1, 6, 23, 59),
         minuteAt(2027, 1, 7, 0, 1), "C/2026 Ä1 (Šťastný; Ørsted, Hübner) \\ 12.0 mag",
         "Line one, with a comma; and a semicolon.\nLine two: " + std::string(120, 'x') +
             " ends in äöü."},
    };
    const UtMinute madeAt = minuteAt(2027, 1, 4, 15, 30);
    const std::string text = calendarOf(events, madeAt);

    Component calendar(icalparser_parse_string(text.c_str()));
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    // The parser does not give up on a bad line; it leaves an error property in the component. A
    // calendar that is not null can therefore still be faulty.
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
    // What a published calendar must and may carry, event by event.
    EXPECT_EQ(icalrestriction_check(calendar.get()), 1) << text;
    EXPECT_EQ(std::string(icalproperty_get_version(
                  icalcomponent_get_first_property(calendar.get(), ICAL_VERSION_PROPERTY))),
              "2.0");

    const std::vector<ReadEvent> read = eventsOf(calendar.get());
    // Stops the test on a wrong count, since the loop indexes both lists by the same i.
    ASSERT_EQ(read.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].uid, events[i].uid);
        EXPECT_EQ(read[i].summary, events[i].summary);
        EXPECT_EQ(read[i].description, events[i].description);
        expectUtc(read[i].start, events[i].start);
        expectUtc(read[i].end, events[i].end);
        expectUtc(read[i].stamp, madeAt);
    }
    // Lines end in CR LF and none is longer than 75 octets.
    std::size_t lineStart = 0;
    // The length leaves out the line end itself: the first line, BEGIN:VCALENDAR, gives end 15 and
    // length 15, and the next search starts at 17. Lengths are in bytes, as the format's limit is.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", lineStart)) {
        EXPECT_LE(end - lineStart, 75U) << text.substr(lineStart, end - lineStart);
        lineStart = end + 2;
    }
    // Holds only if the text ends right after a CR LF; an unfinished last line would leave
    // lineStart short of the size.
    EXPECT_EQ(lineStart, text.size());
}

TEST(CalendarWriter, ACalendarWithoutEventsIsStillOne) {
    const std::string text = calendarOf({}, minuteAt(2027, 1, 4, 0, 0));
    Component calendar(icalparser_parse_string(text.c_str()));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_TRUE(eventsOf(calendar.get()).empty());
    // The closing line is 13 characters and its CR LF two, so a start at size - 15 means that
    // nothing follows it.
    EXPECT_EQ(text.rfind("END:VCALENDAR\r\n"), text.size() - 15);
    EXPECT_EQ(text.find("BEGIN:VCALENDAR\r\n"), 0U);
}

}  // namespace
}  // namespace varnel
