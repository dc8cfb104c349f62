// Dates and whole minutes of UT as the listings write them.
#include "listing/time_texts.h"

namespace varnel {

namespace {

void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string dateText(const CivilDate& date) {
    std::string text;
    appendTwoDigits(text, date.year / 100);
    appendTwoDigits(text, date.year % 100);
    text += '-';
    appendTwoDigits(text, date.month);
    text += '-';
    appendTwoDigits(text, date.day);
    return text;
}

std::string minuteText(UtMinute minute) {
    const CivilMinute civil = civilMinuteOf(minute);
    std::string text = dateText(civil.date);
    text += 'T';
    appendTwoDigits(text, civil.hour);
    text += ':';
    appendTwoDigits(text, civil.minute);
    text += 'Z';
    return text;
}

}  // namespace varnel
