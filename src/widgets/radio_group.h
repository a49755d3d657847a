#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QRadioButton;

// As on a classic radio group, Tab enters a set of exclusive buttons at the checked one (the first
// while none is checked) and the next Tab leaves it; the arrow keys move within it.
void TabEntersAtCheckedButton(const QList<QAbstractButton*>& buttons);

// A captioned group of radio items laid out in columns, with one selected index: the items are
// filled column by column, top to bottom, as a classic radio group arranges them.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    QRadioButton* button(int index) const { return buttons_.value(index); }

signals:
    // Emitted whenever the selection changes, by the user or from code.
    void itemIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ArrangeButtons();
    void FitTexts();
    void ButtonToggled(int index, bool checked);

    QStringList items_;
    QList<QRadioButton*> buttons_;
    int columns_ = 1;
    int itemIndex_ = -1;
    int pendingIndex_ = -1;  // set while there were no items yet
    int fittedWidth_ = -1;  // the cell width the texts were last fitted to, -1 for none yet
};
