// What `AItemList` and `AVirtualScrollView` share: their items, their cells, and the pool of idle cells.
//
//     class ScoreCell final : public AItemRenderer<int> { void DataChange() override { ... Data() ... } };
//     list->RefreshData(std::vector{30, 20, 10});
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "framework/core/anodelet.h"

namespace Kestrune {

class IAList {
public:
    using Items = std::vector<Payload>;

    /// Without items (as opposed to with none) it changes nothing.
    virtual void RefreshData(std::optional<Items> datas) = 0;
    template <class T>
    void RefreshData(const std::vector<T>& datas) {
        RefreshData(std::optional(Items(datas.begin(), datas.end())));
    }
    virtual void RefreshView() = 0;

protected:
    ~IAList() = default;
};

/// A cell, whatever the type of its item.
class IAItemRenderer : public ANodelet {
public:
    virtual Payload SubData() const = 0;
    virtual void SetSubData(Payload data) = 0;
    /// Redraws the cell.
    virtual void DataChange() {}
};

template <class T>
class AItemRenderer : public IAItemRenderer {
public:
    /// A default `T` for an item that is empty or of another type.
    T Data() const { return data_.Or<T>(); }
    void SetData(T data) { SetSubData(std::move(data)); }

    Payload SubData() const override { return data_; }
    void SetSubData(Payload data) override {
        data_ = std::move(data);
        DataChange();
    }

private:
    /// Kept as it came, so that the item can be found again by identity.
    Payload data_;
};

/// A list's cells: those in use, in order, and the idle ones, which are detached and inactive.
class CellPool {
public:
    const std::vector<Engine::Ref<IAItemRenderer>>& InUse() const { return inUse_; }
    /// Retires cells from the end, or appends idle ones, oldest first, and then copies of `model`. Throws if
    /// that carries no cell.
    void Resize(std::size_t count, const Engine::Node& model, Engine::Node& parent);
    void DestroyAll();

private:
    Engine::Ref<IAItemRenderer> Take(const Engine::Node& model, Engine::Node& parent);

    std::vector<Engine::Ref<IAItemRenderer>> inUse_;
    std::deque<Engine::Ref<IAItemRenderer>> idle_;
};

}  // namespace Kestrune
