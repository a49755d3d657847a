#include "widgets/radio_group.h"

#include <QEvent>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

void UpdateTabFocus(const QList<QAbstractButton*>& buttons) {
    QAbstractButton* entry = nullptr;
    for (QAbstractButton* b : buttons) {
        if (b->isChecked()) {
            entry = b;
        }
    }
    if (entry == nullptr && !buttons.isEmpty()) {
        entry = buttons.front();
    }
    for (QAbstractButton* b : buttons) {
        b->setFocusPolicy(b == entry ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

void TabEntersAtCheckedButton(const QList<QAbstractButton*>& buttons) {
    for (QAbstractButton* b : buttons) {
        QObject::connect(b, &QAbstractButton::toggled, b, [buttons] { UpdateTabFocus(buttons); });
    }
    UpdateTabFocus(buttons);
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {}

void RadioGroup::setItems(const QStringList& items) {
    // The same list in another language (the form's translation comes after its item index): the
    // buttons only change their texts, and the choice stays.
    if (!buttons_.isEmpty() && items.size() == buttons_.size()) {
        items_ = items;
        for (int i = 0; i < items_.size(); ++i) {
            buttons_[i]->setText(items_[i]);
        }
        fittedWidth_ = -1;
        ArrangeButtons();
        return;
    }
    qDeleteAll(buttons_);
    buttons_.clear();
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        button->setObjectName(objectName() + QStringLiteral("_Item%1").arg(i));
        button->setToolTip(toolTip());
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) { ButtonToggled(i, checked); });
        buttons_.append(button);
    }
    itemIndex_ = -1;
    fittedWidth_ = -1;
    TabEntersAtCheckedButton(QList<QAbstractButton*>(buttons_.begin(), buttons_.end()));
    ArrangeButtons();
    if (const int pending = std::exchange(pendingIndex_, -1); pending >= 0 && pending < buttons_.size()) {
        setItemIndex(pending);
    }
}

void RadioGroup::setColumns(int columns) {
    columns_ = qMax(1, columns);
    ArrangeButtons();
}

void RadioGroup::setItemIndex(int index) {
    // A form with translated items sets them last, after their index: the index waits for them.
    if (buttons_.isEmpty()) {
        pendingIndex_ = index;
        return;
    }
    if (index < 0 || index >= buttons_.size()) {
        for (QRadioButton* b : buttons_) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        if (itemIndex_ != -1) {
            itemIndex_ = -1;
            emit itemIndexChanged(-1);
        }
        return;
    }
    buttons_[index]->setChecked(true);  // ButtonToggled records it and notifies
}

void RadioGroup::ButtonToggled(int index, bool checked) {
    if (!checked || index == itemIndex_) {
        return;
    }
    itemIndex_ = index;
    emit itemIndexChanged(index);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fittedWidth_ = -1;
        ArrangeButtons();
    } else if (event->type() == QEvent::ToolTipChange) {
        for (QRadioButton* b : buttons_) {
            b->setToolTip(toolTip());
        }
    }
}

// Columns share the width; rows share the height below the caption line.
void RadioGroup::ArrangeButtons() {
    if (buttons_.isEmpty()) {
        return;
    }
    const int textHeight = QFontMetrics(font()).height();
    const int perColumn = static_cast<int>((buttons_.size() + columns_ - 1) / columns_);
    const int buttonWidth = (width() - 10) / columns_;
    const int free = height() - textHeight - 5;
    const int buttonHeight = qMax(1, free / perColumn);
    const int topMargin = textHeight + 1 + (free % perColumn) / 2;
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setGeometry(8 + (i / perColumn) * buttonWidth, topMargin + (i % perColumn) * buttonHeight,
                                 buttonWidth, buttonHeight);
    }
    FitTexts();
}

namespace {

// How far the text of an item runs past the end of its cell; 0 when it leaves before the next item's
// circle half the room that stands between a circle and its own text.
int Overflow(const QRadioButton* button, const QFont& font) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    const int gap = button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, button) / 2;
    const int end = contents.left() + QFontMetrics(font).horizontalAdvance(button->text()) + gap;
    return std::max(0, end - button->width());
}

}  // namespace

// A text that would run into the next item's circle is set in a condensed stretch of the same font,
// one stretch for the group, just as narrow as the widest text needs. Only once the group is shown
// at its final size, as each stretch is a font of its own to load.
void RadioGroup::FitTexts() {
    if (!isVisible() || buttons_.isEmpty() || fittedWidth_ == buttons_.front()->width()) {
        return;
    }
    fittedWidth_ = buttons_.front()->width();
    std::vector<QRadioButton*> wide;
    for (QRadioButton* b : buttons_) {
        if (b->font().resolveMask() != 0) {
            b->setFont(QFont());  // back to the group's font
        }
        if (Overflow(b, font()) > 0) {
            wide.push_back(b);
        }
    }
    // Glyph widths do not shrink quite in proportion: a little narrower until every text fits.
    for (int stretch = 97; stretch >= 50 && !wide.empty(); stretch -= 3) {
        QFont condensed = font();
        condensed.setStretch(stretch);
        if (std::all_of(wide.begin(), wide.end(), [&](QRadioButton* b) { return Overflow(b, condensed) == 0; })) {
            for (QRadioButton* b : wide) {
                b->setFont(condensed);
            }
            return;
        }
    }
}

void RadioGroup::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    FitTexts();
}
