// The iCalendar text of a calendar and its events, every part of it serialised by libical.
#include "calendar/calendar_writer.h"

#include <libical/ical.h>

#include <memory>
#include <string_view>

namespace varnel {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype utcTime(UtMinute minute) {
    const CivilMinute civil = civilMinuteOf(minute);
    icaltimetype t = icaltime_null_time();
    t.year = civil.date.year;
    t.month = civil.date.month;
    t.day = civil.date.day;
    t.hour = civil.hour;
    t.minute = civil.minute;
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

std::string textOf(icalcomponent* component) {
    char* text = icalcomponent_as_ical_string_r(component);
    std::string copy = text ? text : "";
    icalmemory_free_buffer(text);
    return copy;
}

// A calendar with no event is the whole file short of its events; its last line closes it.
constexpr std::string_view closeLine = "END:VCALENDAR\r\n";

std::string emptyCalendar() {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    const std::string product =
        std::string("-//The Varnel Comet Editor//varnel-comets ") + VARNEL_VERSION + "//EN";
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(product.c_str()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    return textOf(calendar.get());
}

}  // namespace

std::string CalendarWriter::opening() const {
    std::string text = emptyCalendar();
    if (text.size() >= closeLine.size() &&
        std::string_view(text).substr(text.size() - closeLine.size()) == closeLine) {
        text.resize(text.size() - closeLine.size());
    }
    return text;
}

std::string CalendarWriter::event(const CalendarEvent& e) const {
    Component event(icalcomponent_new_vevent());
    icalcomponent* v = event.get();
    icalcomponent_add_property(v, icalproperty_new_uid(e.uid.c_str()));
    icalcomponent_add_property(v, icalproperty_new_dtstamp(utcTime(madeAt_)));
    icalcomponent_add_property(v, icalproperty_new_dtstart(utcTime(e.start)));
    icalcomponent_add_property(v, icalproperty_new_dtend(utcTime(e.end)));
    icalcomponent_add_property(v, icalproperty_new_summary(e.summary.c_str()));
    icalcomponent_add_property(v, icalproperty_new_description(e.description.c_str()));
    // A comet to look at takes no time from anything else in the day.
    icalcomponent_add_property(v, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return textOf(v);
}

std::string CalendarWriter::close() const {
    return std::string(closeLine);
}

}  // namespace varnel
