// The "Place" group of "Tick by criteria…": the place, its sky and the instrument.
#pragma once

#include <QGroupBox>
#include <string>

#include "app/place_fields.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace varnel {

// The "Place" group of "Tick by criteria…": ticked, it sets the place the observing
// criteria look from. Every change the user makes goes straight into `place`.
class PlaceGroup final : public QGroupBox {
    Q_OBJECT

  public:
    PlaceGroup(PlaceFields& place, QWidget* parent = nullptr);

    // Says under the fields that the place could not be saved; empty hides the line.
    void showSaveProblem(const std::string& problem);

  signals:
    // The user changed the place: ticked or unticked the group, or gave a new value.
    void edited();

  private:
    void take();
    void enableFields();

    PlaceFields& place_;
    QDoubleSpinBox* latitude_;
    QDoubleSpinBox* longitude_;
    QDoubleSpinBox* height_;
    QDoubleSpinBox* sky_;
    QComboBox* instrumentKind_;
    QDoubleSpinBox* magnification_;
    QDoubleSpinBox* aperture_;
    QDoubleSpinBox* reserve_;
    QLabel* saveProblem_;
};

}  // namespace varnel
