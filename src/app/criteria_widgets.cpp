// The criteria dialog's fields made: numbers with a point, dates year first.
#include "app/criteria_widgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSpinBox>

#include "app/point_number_field.h"
#include "app/section_selection.h"

namespace varnel {

QDoubleSpinBox* numberField(const char* name, double minimum, double maximum, int decimals,
                            double step, const char* suffix) {
    auto* field = named(new PointNumberField, name);
    field->setRange(minimum, maximum);
    field->setDecimals(decimals);
    field->setSingleStep(step);
    field->setSuffix(QString::fromUtf8(suffix));
    return field;
}

QSpinBox* countField(const char* name, int minimum, int maximum) {
    auto* field = named(new PointCountField, name);
    // A new spin box holds 0, which the range pulls in: limits of 1 and 50 start it at 1.
    field->setRange(minimum, maximum);
    return field;
}

QDateEdit* dateField(const char* name) {
    auto* field = named(new QDateEdit, name);
    // The C locale keeps the digits 0 to 9 even where the user's locale writes others.
    field->setLocale(QLocale::c());
    field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    field->setCalendarPopup(true);
    selectSectionsWhenMovedTo(field);
    return field;
}

QCheckBox* criterionBox(const char* caption, const char* name) {
    return named(new QCheckBox(QString::fromUtf8(caption)), name);
}

}  // namespace varnel
