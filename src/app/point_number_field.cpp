// The point-locale number fields: a comma typed read as the decimal point, or refused in
// a count.
#include "app/point_number_field.h"

namespace varnel {

QLocale pointLocale() {
    QLocale point = QLocale::c();
    point.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return point;
}

PointNumberField::PointNumberField(QWidget* parent) : QDoubleSpinBox(parent) {
    setLocale(pointLocale());
}

QValidator::State PointNumberField::validate(QString& input, int& pos) const {
    // The field's own check would read a comma as a thousands separator and drop it.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::validate(input, pos);
}

double PointNumberField::valueFromText(const QString& text) const {
    // The text is const here, so the same replacement is made on a copy.
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::valueFromText(point);
}

PointCountField::PointCountField(QWidget* parent) : QSpinBox(parent) {
    setLocale(pointLocale());
}

QValidator::State PointCountField::validate(QString& input, int& pos) const {
    if (input.contains(QLatin1Char(','))) {
        return QValidator::Invalid;
    }
    return QSpinBox::validate(input, pos);
}

}  // namespace varnel
