#pragma once

#include <QDoubleSpinBox>

namespace varnel {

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

}  // namespace varnel
