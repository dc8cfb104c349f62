// Date and time fields that select the section the cursor moves to, so that typing
// replaces it, and that take a whole date typed over everything selected.
#include "app/section_selection.h"

#include <algorithm>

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

// A character typed over a selection that runs over more than one section, as Ctrl+A
// or a triple click leaves it: the field would take it for the first section's and make
// what follows of the rest, so a whole date typed so lost its year.
bool typesOverSections(const QEvent* event, const QLineEdit* text) {
    if (event->type() != QEvent::KeyPress || !text->hasSelectedText()) {
        return false;
    }
    const QString typed = static_cast<const QKeyEvent*>(event)->text();
    if (typed.size() != 1 || !typed[0].isPrint()) {
        return false;
    }
    const QString selected = text->selectedText();
    return std::any_of(selected.begin(), selected.end(),
                       [](QChar c) { return !c.isLetterOrNumber(); });
}

// Which section (0 for the first) the character at `position` of the field's text is in:
// one more for each run of separators before it.
int sectionIndexAt(const QString& text, int position) {
    int index = 0;
    for (int i = 1; i <= position && i < text.size(); ++i) {
        if (text[i].isLetterOrNumber() && !text[i - 1].isLetterOrNumber()) {
            ++index;
        }
    }
    return index;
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
        if (watched == field_ && typesOverSections(event, text_)) {
            // Typed from the first section of the selection on, as after Home: each
            // section's digits replace it in turn.
            field_->setCurrentSectionIndex(sectionIndexAt(text_->text(), text_->selectionStart()));
            field_->setSelectedSection(field_->currentSection());
            return false;
        }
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
