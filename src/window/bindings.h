#pragma once

// One row per control that holds a setting of a chip's model: how the control shows the model's value
// (get) and the model method its own signal calls (set). Show() writes every control from the model
// with its signals blocked, so that showing runs no handler; only a change of the control itself,
// by the user or by a handler, reaches the model. Nothing else reads a control into the model.

#include <QObject>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QWidget;
class RadioGroup;

class Bindings : public QObject {
public:
    explicit Bindings(QObject* parent) : QObject(parent) {}

    // A list or a group of radio items: the model's item as its index. Without `set`, the control's
    // handler writes the model itself (through a rule that must see the old value).
    void Index(QComboBox* box, std::function<int()> get, std::function<void(int)> set);
    void Index(RadioGroup* group, std::function<int()> get, std::function<void(int)> set);
    void Flag(QCheckBox* box, std::function<bool()> get, std::function<void(bool)> set);

    // An enum field of the model, shown by its place in the control's list.
    template <typename Control, typename E>
    void Choice(Control* control, E& field) {
        Index(control, [&field] { return static_cast<int>(field); }, [&field](int index) { field = static_cast<E>(index); });
    }
    template <typename Field>
    void Flag(QCheckBox* box, Field& field) {
        Flag(box, [&field] { return static_cast<bool>(field); }, [&field](bool on) { field = on; });
    }

    // Every control from the model, no handler raised.
    void Show() const;

private:
    struct Row {
        QWidget* control;
        std::function<void()> show;
    };
    std::vector<Row> rows_;
};
