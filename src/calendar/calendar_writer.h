// An iCalendar (RFC 5545) file of timed events, made by libical one event at a time, so a
// calendar of any length is written in the memory of one event.
#pragma once

#include <string>

#include "observing/nights.h"

namespace varnel {

// One event: whole minutes of UTC from `start` to `end` (end > start) and its texts, any
// UTF-8; libical escapes and folds them as the format wants.
struct CalendarEvent {
    std::string uid;  // the same for the same thing, so that a calendar read again updates it
    UtMinute start = 0;
    UtMinute end = 0;
    std::string summary;
    std::string description;
};

// The calendar's text in three parts, to be written one after the other: its opening
// (the calendar's own properties), each event, its close. `madeAt` is each event's
// DTSTAMP, the moment the calendar was made.
class CalendarWriter {
  public:
    explicit CalendarWriter(UtMinute madeAt) : madeAt_(madeAt) {}

    std::string opening() const;
    std::string event(const CalendarEvent& e) const;
    std::string close() const;

  private:
    UtMinute madeAt_;
};

}  // namespace varnel
