// The editor of a comet's name in the list, which keeps to what a comet file stores
// and says why it refuses a character.
#include "app/name_editor.h"

#include <QLabel>
#include <QToolTip>
#include <algorithm>
#include <optional>

#include "cometfile/comet_record.h"
#include "cometfile/name_codec.h"
#include "text/windows1252.h"

namespace varnel {

namespace {

// The first character of `input` that the code page lacks and `allowed` does not hold
// already: the one just typed or pasted.
QString newUnstorable(const QString& input, const QString& allowed) {
    const QList<uint> before = allowed.toUcs4();
    std::optional<char32_t> first;
    for (const uint code : input.toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        if (unicodeToWindows1252(c)) {
            continue;
        }
        if (!before.contains(code)) {
            return QString::fromUcs4(&c, 1);
        }
        first = first.value_or(c);
    }
    return first ? QString::fromUcs4(&*first, 1) : QString();
}

}  // namespace

QValidator::State NameValidator::validate(QString& input, int&) const {
    const NameFit fit = nameFit(input.toStdString());
    if (fit.unstorable > mostUnstorable_) {
        lastRefusal_ = newUnstorable(input, allowed_) +
                       QStringLiteral(" cannot be stored in the planetarium's file.");
        return Invalid;
    }
    if (fit.characters > mostCharacters_) {
        lastRefusal_ = QStringLiteral("The planetarium's file keeps %1 characters of a name.")
                           .arg(static_cast<qsizetype>(nameSize));
        return Invalid;
    }
    return Acceptable;
}

void NameValidator::allowAsItIs(const QString& text) {
    const NameFit fit = nameFit(text.toStdString());
    mostCharacters_ = std::max(fit.characters, nameSize);
    mostUnstorable_ = fit.unstorable;
    allowed_ = text;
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
    connect(this, &QLineEdit::inputRejected, this, &NameEditor::tellRefusal);
    textHasChanged(text());
}

void NameEditor::tellRefusal() {
    // Under the editor, where the eye is, until the next key or the pointer moves on.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), validator_->lastRefusal(), this);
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
    QToolTip::hideText();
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
