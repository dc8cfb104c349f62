/*
 * Edits the name in the list's first column, with a label inside the field that tells how much
 * room is left. The delegate creates and fills the editor. After each change the validator takes
 * its limits from the new text, so a name that is too long can be shortened but not lengthened.
 */
#include "app/name_editor.h"

#include <QLabel>
#include <algorithm>

#include "cometfile/comet_record.h"
#include "cometfile/name_codec.h"

namespace varnel {

// Answers Invalid, not Intermediate, so that the line edit refuses the keystroke at once.
QValidator::State NameValidator::validate(QString& input, int&) const {
    const NameFit fit = nameFit(input.toStdString());
    return fit.characters <= mostCharacters_ && fit.unstorable <= mostUnstorable_ ? Acceptable
                                                                                  : Invalid;
}

// The character limit never drops below nameSize: a text 3 over it may stay 3 over. The other
// limit is exactly what the text already has, so none can be added.
void NameValidator::allowAsItIs(const QString& text) {
    const NameFit fit = nameFit(text.toStdString());
    mostCharacters_ = std::max(fit.characters, nameSize);
    mostUnstorable_ = fit.unstorable;
}

NameEditor::NameEditor(QWidget* parent)
    : QLineEdit(parent), validator_(new NameValidator(this)), room_(new QLabel(this)) {
    setObjectName(QStringLiteral("nameEditor"));
    room_->setObjectName(QStringLiteral("nameRoom"));
    room_->setForegroundRole(QPalette::PlaceholderText);
    room_->setAttribute(Qt::WA_TransparentForMouseEvents);
    validator_->allowAsItIs(QString());
    setValidator(validator_);
    connect(this, &QLineEdit::textChanged, this, &NameEditor::textHasChanged);
    // Called directly, since the empty starting text sends no textChanged.
    textHasChanged(text());
}

void NameEditor::setName(const QString& name) {
    // Before the text arrives: the editor only accepts an edit of an acceptable text.
    validator_->allowAsItIs(name);
    setText(name);
}

QString NameEditor::roomText() const {
    const auto characters = static_cast<qsizetype>(nameFit(text().toStdString()).characters);
    const qsizetype left = static_cast<qsizetype>(nameSize) - characters;
    return left >= 0 ? QStringLiteral("%1 left").arg(left)
                     : QStringLiteral("%1 too many").arg(-left);
}

void NameEditor::textHasChanged(const QString& text) {
    // Lowers the limits after a deletion, so surplus characters cannot be typed back.
    validator_->allowAsItIs(text);
    room_->setText(roomText());
    placeRoom();
}

void NameEditor::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeRoom();
}

void NameEditor::placeRoom() {
    room_->adjustSize();
    const int margin = 3;
    room_->move(width() - room_->width() - margin, (height() - room_->height()) / 2);
    // Keeps the text from running under the label.
    setTextMargins(0, 0, room_->width() + 2 * margin, 0);
}

QWidget* NameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    if (index.column() != 0) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    auto* editor = new NameEditor(parent);
    editor->setFrame(false);
    return editor;
}

void NameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Editors of other columns come from the base class and are filled by it.
    if (auto* name = qobject_cast<NameEditor*>(editor)) {
        name->setName(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

}  // namespace varnel
