#include "app/radio_group.h"

#include <QEvent>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QRadioButton>
#include <algorithm>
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
}

void RadioGroup::setColumns(int columns) {
    columns_ = qMax(1, columns);
    ArrangeButtons();
}

void RadioGroup::setItemIndex(int index) {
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

// A text wider than its cell would run into the next item's circle: such texts are set in a
// condensed stretch of the same font, one stretch for the group, just as narrow as the widest needs.
// Only once the group is shown at its final size, as each stretch is a font of its own to load.
void RadioGroup::FitTexts() {
    if (!isVisible() || buttons_.isEmpty() || fittedWidth_ == buttons_.front()->width()) {
        return;
    }
    fittedWidth_ = buttons_.front()->width();
    const QFontMetrics metrics(font());
    int stretch = 100;
    for (QRadioButton* b : buttons_) {
        b->setFont(QFont());  // back to the group's font
        const int overflow = b->sizeHint().width() - b->width();
        if (overflow > 0) {
            const int text = metrics.horizontalAdvance(b->text());
            stretch = std::min(stretch, 100 * (text - overflow) / std::max(text, 1));
        }
    }
    if (stretch == 100) {
        return;
    }
    // Glyph widths do not shrink quite in proportion: a little narrower until every text fits.
    std::vector<QRadioButton*> wide;
    for (QRadioButton* b : buttons_) {
        if (b->sizeHint().width() > b->width()) {
            wide.push_back(b);
        }
    }
    for (stretch = std::clamp(stretch, 50, 99); stretch >= 50; stretch -= 3) {
        QFont condensed = font();
        condensed.setStretch(stretch);
        for (QRadioButton* b : wide) {
            b->setFont(condensed);
        }
        if (std::all_of(wide.begin(), wide.end(), [](QRadioButton* b) { return b->sizeHint().width() <= b->width(); })) {
            return;
        }
    }
}

void RadioGroup::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    FitTexts();
}
