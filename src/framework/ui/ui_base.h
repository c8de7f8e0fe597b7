// The base of every page.
//
// Before each showing the page manager calls `Preload`. The page is shown when it lets the continuation run:
// usually by calling the base, which stores it, and `PreloadComplete` as soon as it is ready.
#pragma once

#include "framework/core/anodelet.h"
#include "framework/ui/ui_data.h"

namespace Kestrune {

class IUI {
public:
    virtual void InitEvent() = 0;
    virtual void InitView() = 0;
    virtual void RemoveView() = 0;
    virtual void DestroyView() = 0;

protected:
    ~IUI() = default;
};

class IPreload {
public:
    virtual void Preload(Engine::Callback<> cb) = 0;
    virtual void PreloadComplete() = 0;
    virtual void PreloadTimeout() = 0;
    virtual void PreloadOnce() = 0;

protected:
    ~IPreload() = default;
};

class UIBase : public ANodelet, public IUI, public IPreload {
public:
    /// Set before `InitEvent` runs.
    UIData* UiData = nullptr;

    const Payload& Data() const { return UiData->Data; }
    /// Does nothing: the data belongs to the request. Write `UiData->Data` to change it.
    void SetData(const Payload& /*data*/) {}

    void InitEvent() override {}
    void DestroyView() override {}
    /// On every showing.
    void InitView() override {}
    /// Whenever the page is taken out of its layer.
    void RemoveView() override {}

    void Preload(Engine::Callback<> cb) override { preloadCb_ = std::move(cb); }
    void PreloadComplete() final;
    void PreloadTimeout() final { preloadCb_ = nullptr; }
    /// In the first `PreloadComplete`. An override calls its base.
    void PreloadOnce() override { isPreloaded_ = true; }

    /// At once, without a tween.
    virtual void Close();
    /// With `ani`, after the hide tween of `type`; `None` stands for the page's own.
    virtual void Close(bool ani, PopupType type);
    /// The data for the page beneath, when this one is popped.
    virtual Payload GetBackData() { return Data(); }
    /// This page has been popped off the stack.
    virtual void OnBack() {}
    virtual void PlayShowAni(const Engine::Callback<>& ac) { ac(); }
    virtual void PlayHideAni(const Engine::Callback<>& ac) { ac(); }

    // For the page manager.
    void AddLayer() { InitView(); }
    void RmoveLayer();

private:
    Engine::Callback<> preloadCb_;
    bool isPreloaded_ = false;
};

}  // namespace Kestrune
