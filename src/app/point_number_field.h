// Number and count fields that read and show a point for decimals whatever the user's
// locale, and never take a comma for a thousands separator.
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace varnel {

// The locale of the window's number fields: a point for decimals, whatever the user's
// locale, and digits never grouped, so a comma is never read as a thousands separator.
QLocale pointLocale();

// A number field that reads and shows numbers with a point, whatever the user's locale,
// like every number of the program. A comma is taken as the decimal mark and shown as a
// point as it is typed, so "0,5" is a half; digits are never grouped, so "1,2,3" cannot
// become 123.
class PointNumberField final : public QDoubleSpinBox {
    Q_OBJECT

  public:
    explicit PointNumberField(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
};

// A field of a whole number (a count), in which a comma is refused as it is typed: it
// would otherwise be taken for a thousands separator, and "1,5" would count 15.
class PointCountField final : public QSpinBox {
    Q_OBJECT

  public:
    explicit PointCountField(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
};

}  // namespace varnel
