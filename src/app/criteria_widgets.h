// The number, count, date and check-box fields of "Tick by criteria…", made alike.
#pragma once

#include <QString>

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QSpinBox;

namespace varnel {

// The fields of "Tick by criteria…", made alike wherever in the dialog they are.

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// Numbers in the dialog read and show with a point, whatever the user's locale, like
// every number of the program; dates are written year first, as varnel-comets takes them.
QDoubleSpinBox* numberField(const char* name, double minimum, double maximum, int decimals,
                            double step, const char* suffix);
QSpinBox* countField(const char* name, int minimum, int maximum);
QDateEdit* dateField(const char* name);
QCheckBox* criterionBox(const char* caption, const char* name);

}  // namespace varnel
