#include "app/point_number_field.h"

namespace varnel {

PointNumberField::PointNumberField(QWidget* parent) : QDoubleSpinBox(parent) {
    QLocale point = QLocale::c();
    point.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(point);
}

QValidator::State PointNumberField::validate(QString& input, int& pos) const {
    // The field's own check would read a comma as a thousands separator and drop it.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::validate(input, pos);
}

double PointNumberField::valueFromText(const QString& text) const {
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::valueFromText(point);
}

}  // namespace varnel
