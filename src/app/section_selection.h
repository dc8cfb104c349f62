// Date and time fields whose sections are replaced by what is typed into them.
#pragma once

class QDateTimeEdit;

namespace varnel {

// Makes a date or date-and-time field select the whole section (year, month, day, hour,
// minute) that a click or the keys Home, End, Left and Right put the cursor in, so that
// what is typed next replaces it: without this, typing a year after Home is refused,
// because the year already has all its digits. What is typed over a selection of more
// than one section (Ctrl+A, a triple click) is typed from the first of them on, so that
// a whole date typed so is that date.
void selectSectionsWhenMovedTo(QDateTimeEdit* field);

}  // namespace varnel
