#include "app/section_selection.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace varnel {

namespace {

bool movesBetweenSections(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // With Shift the user is extending a selection of their own.
    if (modifiers != Qt::NoModifier) {
        return false;
    }
    switch (key->key()) {
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return false;
    }
}

bool isPlainClick(const QEvent* event) {
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// A separator typed where the field has just put the cursor past it: once a section has
// all its digits the field moves on by itself, and the separator the user types next
// would move it on once more.
bool typesSeparatorJustPassed(const QEvent* event, const QLineEdit* text) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const QString typed = static_cast<const QKeyEvent*>(event)->text();
    if (typed.size() != 1 || typed[0].isLetterOrNumber() || !typed[0].isPrint()) {
        return false;
    }
    const int at = text->hasSelectedText() ? text->selectionStart() : text->cursorPosition();
    return at > 0 && text->text().at(at - 1) == typed[0];
}

// Lets the field move its cursor first, then selects the section the cursor is in.
class SectionSelector final : public QObject {
  public:
    SectionSelector(QDateTimeEdit* field, QLineEdit* text)
        : QObject(field), field_(field), text_(text) {
        field->installEventFilter(this);
        text->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && typesSeparatorJustPassed(event, text_)) {
            return true;
        }
        const bool moves = (watched == field_ && movesBetweenSections(event)) ||
                           (watched == text_ && isPlainClick(event) && !text_->hasSelectedText());
        if (!moves) {
            return false;
        }
        watched->event(event);
        if (field_->currentSection() != QDateTimeEdit::NoSection) {
            field_->setSelectedSection(field_->currentSection());
        }
        return true;
    }

  private:
    QDateTimeEdit* field_;
    QLineEdit* text_;
};

}  // namespace

void selectSectionsWhenMovedTo(QDateTimeEdit* field) {
    if (auto* text = field->findChild<QLineEdit*>()) {
        new SectionSelector(field, text);
    }
}

}  // namespace varnel
