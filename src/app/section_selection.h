#pragma once

class QDateTimeEdit;

namespace varnel {

// Makes a date or date-and-time field select the whole section (year, month, day, hour,
// minute) that a click or the keys Home, End, Left and Right put the cursor in, so that
// what is typed next replaces it: without this, typing a year after Home is refused,
// because the year already has all its digits.
void selectSectionsWhenMovedTo(QDateTimeEdit* field);

}  // namespace varnel
