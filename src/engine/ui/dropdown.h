// A choice from a list that opens on a click, and closes on a choice or a press elsewhere.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class Dropdown : public Selectable {
public:
    Signal<int> onValueChanged;
    /// Shows the chosen option.
    Ref<Text> caption;
    /// An inactive row below this node, with a `Text` in it. The open list is a column of copies, from the
    /// row's own place down.
    Ref<Node> item;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return value_; }
    /// Clamps to the options.
    void SetValue(int value);

    bool IsOpen() const { return !rows_.empty(); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void Load(Fields& fields) override;

protected:
    void OnCreate() override { ShowValue(); }
    void OnDisable() override;

private:
    void Update() override;
    void AddRow(int index);
    int Clamped(int value) const;
    void ShowValue();

    std::vector<std::string> options_;
    int value_ = 0;
    std::vector<Ref<Node>> rows_;
};

}  // namespace Engine
