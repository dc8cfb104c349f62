// The criteria dialog: the fields, the count as you edit, and the buttons that tick.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "app/criteria_fields.h"
#include "app/span_cache.h"
#include "selection/criteria.h"

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace varnel {

class BackgroundCount;
class CometTableModel;
class ObservingGroup;
class PlaceGroup;

// "Tick by criteria…": a check box and a field for each criterion, a line that says how
// many comets match as the user edits, and buttons that tick or untick the matching
// comets. Every edit goes straight into the window's CriteriaFields.
class CriteriaDialog final : public QDialog {
    Q_OBJECT

  public:
    CriteriaDialog(CriteriaFields& fields, CometTableModel& list, QWidget* parent);

    // The rows (from 0) that match the criteria as they stand; a count still running is
    // waited for.
    const std::vector<bool>& matches();
    // Whether the comets are being counted away from the interface's thread.
    bool counting() const;

    // The "Place" group; whoever keeps the place between runs hears of its edits there.
    PlaceGroup* placeGroup() const { return place_; }

  signals:
    // "Tick matching" (true) or "Untick matching" (false) was pressed.
    void tickRequested(bool tick);
    // A count is done and its line shows it.
    void counted();

  private:
    void createFields();
    void showFields();
    QDialogButtonBox* createButtons();
    void layOut(QDialogButtonBox* buttons);
    void connectFields();
    // Copies every field into the window's CriteriaFields and judges the comets again.
    void takeFields();
    void updateMatches();
    void showSelection(const TableSelection& selection);
    void showOutOfMemory();
    // A press of "Tick matching" or "Untick matching": done at once, or when the count
    // running is done, unless a newer edit comes first.
    void requestTick(bool tick);

    CriteriaFields& fields_;
    CometTableModel& list_;
    std::vector<bool> matches_;
    BackgroundCount* count_ = nullptr;
    // The nights' skies of the last count, for the next one to share.
    std::shared_ptr<SpanCache> spans_ = std::make_shared<SpanCache>();
    std::optional<bool> tickWhenCounted_;

    QCheckBox* nameOn_ = nullptr;
    QLineEdit* name_ = nullptr;
    QCheckBox* perihelionFromOn_ = nullptr;
    QDateEdit* perihelionFrom_ = nullptr;
    QCheckBox* perihelionToOn_ = nullptr;
    QDateEdit* perihelionTo_ = nullptr;
    QCheckBox* maxQOn_ = nullptr;
    QDoubleSpinBox* maxQ_ = nullptr;
    QCheckBox* maxAbsoluteMagnitudeOn_ = nullptr;
    QDoubleSpinBox* maxAbsoluteMagnitude_ = nullptr;
    QCheckBox* brighterThanOn_ = nullptr;
    QDoubleSpinBox* brighterThan_ = nullptr;
    QCheckBox* minElongationOn_ = nullptr;
    QDoubleSpinBox* minElongation_ = nullptr;
    QDateTimeEdit* moment_ = nullptr;
    QPushButton* now_ = nullptr;
    PlaceGroup* place_ = nullptr;
    ObservingGroup* observing_ = nullptr;
    QLabel* matchLine_ = nullptr;
    QLabel* unjudgedLine_ = nullptr;
};

}  // namespace varnel
