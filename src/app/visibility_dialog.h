// VisibilityDialog: "Visibility of NAME", one comet's visibility from the place in lines
// and two pictures.
#pragma once

#include <QDialog>
#include <QTimeZone>
#include <string_view>

#include "app/comet_visibility.h"

class QFormLayout;
class QLabel;

namespace varnel {

class NightPicture;
class SpanPicture;

// "Visibility of NAME": when and how well one comet can be seen from the place over the
// criteria's nights, in lines and in two pictures. Not modal and resizable; the window
// keeps one per comet.
class VisibilityDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit VisibilityDialog(QWidget* parent = nullptr);

    // Says the comet named `nameText` is being judged, keeping what was shown until the
    // report comes.
    void showJudging(std::string_view nameText);
    bool judging() const { return judging_; }
    // Shows a new report, replacing what was shown; times in `zone` besides UT.
    void show(const VisibilityReport& report, const QTimeZone& zone = QTimeZone::systemTimeZone());
    using QDialog::show;

    // The lines as shown, label and value.
    std::vector<std::pair<QString, QString>> shownLines() const;

  signals:
    // A report is shown.
    void reportShown();

  private:
    bool judging_ = false;
    QLabel* conditions_;
    QFormLayout* lines_;
    NightPicture* night_;
    SpanPicture* span_;
    QLabel* nightCaption_;
    QLabel* spanCaption_;
};

}  // namespace varnel
