// The editor of a comet's name in the list, which keeps to what a comet file stores.
#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QValidator>

class QLabel;

namespace varnel {

// Refuses, as it is typed, what a comet file could not keep of a name: a 22nd
// character, or one that Windows-1252 lacks; the editor says which, and why. A name that already
// breaks the rule (a long name of the published list) may be shortened and mended, but not made
// worse.
class NameValidator final : public QValidator {
    Q_OBJECT

  public:
    explicit NameValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& pos) const override;
    // Takes the editor's present text as the worst that is still accepted.
    void allowAsItIs(const QString& text);
    // Why the last text refused was refused, as a sentence.
    const QString& lastRefusal() const { return lastRefusal_; }

  private:
    std::size_t mostCharacters_ = 0;
    std::size_t mostUnstorable_ = 0;
    QString allowed_;
    mutable QString lastRefusal_;
};

// The in-place editor of a comet's name, with the room it has left at its right end.
class NameEditor final : public QLineEdit {
    Q_OBJECT

  public:
    explicit NameEditor(QWidget* parent);

    // The name to edit, which may be longer than a comet file keeps.
    void setName(const QString& name);
    // "3 left", or "2 too many" while a long name is being shortened.
    QString roomText() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void textHasChanged(const QString& text);
    void tellRefusal();
    void placeRoom();

    NameValidator* validator_;
    QLabel* room_;
};

// Gives the name column its NameEditor; the other columns are not editable.
class NameDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};

}  // namespace varnel
