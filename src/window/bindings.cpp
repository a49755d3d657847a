#include "window/bindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include "widgets/radio_group.h"

void Bindings::Index(QComboBox* box, std::function<int()> get, std::function<void(int)> set) {
    if (set) {
        connect(box, &QComboBox::currentIndexChanged, this, [set](int index) {
            if (index >= 0) {
                set(index);
            }
        });
    }
    rows_.push_back({box, [box, get] { box->setCurrentIndex(get()); }});
}

void Bindings::Index(RadioGroup* group, std::function<int()> get, std::function<void(int)> set) {
    if (set) {
        connect(group, &RadioGroup::itemIndexChanged, this, [set](int index) {
            if (index >= 0) {
                set(index);
            }
        });
    }
    rows_.push_back({group, [group, get] { group->setItemIndex(get()); }});
}

void Bindings::Flag(QCheckBox* box, std::function<bool()> get, std::function<void(bool)> set) {
    connect(box, &QCheckBox::toggled, this, std::move(set));
    rows_.push_back({box, [box, get] { box->setChecked(get()); }});
}

void Bindings::Show() const {
    for (const Row& row : rows_) {
        const QSignalBlocker quiet(row.control);
        row.show();
    }
}
