#pragma once
// The built-in backgrounds and card-face sets, each a list of previews with a frame on the one in
// use. Opened alone from the settings (a framed page of its own) or as a tab of the theme window
// (the page only). A choice here ends a chosen theme and shows on the table at once; the window
// that opened the page stores it when it closes.
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/PanelPaths.h"

namespace vt {
class Node;
}

namespace vantile {

class LookListPanel : public BasePanel {
public:
    vt::Node* ScrollView = nullptr;
    vt::Node* Content = nullptr;
    vt::Node* PanelFrame = nullptr;  // the standalone page's frame; null inside the theme window
    vt::Node* Selection = nullptr;
    std::vector<vt::Node*> Items;
    bool init = false;
    int currentOrientation = -1;
    bool Embedded() const { return PanelFrame == nullptr; }

    void Show() override;
    void Hide() override;
    void Refresh();
    bool OnBackKeyPressed(const std::string& args) override;
    void DeviceChangeOnOnScreenChange() override;
    void Layout();

protected:
    // The stored choice the frame marks, and storing item `item`.
    virtual int Current() const = 0;
    virtual void Choose(int item) = 0;
    virtual int CloseIndex() const = 0;
    virtual vt::Vec2 ItemSize() const = 0;
    void ClickItem(int index);

private:
    bool shown_ = false;
};

// -1 closes; any other index chooses that background.
class BackGroundPanel : public LookListPanel {
public:
    static constexpr PanelPath TemplatePath = Panels::BackGround;
    static constexpr PanelPath PageTemplatePath = Panels::BackGroundPage;
    static constexpr int Count = 10;
    static BackGroundPanel* Instance();
    void OnClick(int index) { ClickItem(index); }
    void Hide() override;

protected:
    int Current() const override;
    void Choose(int item) override;
    int CloseIndex() const override { return -1; }
    vt::Vec2 ItemSize() const override;
};

// 0 closes; index k chooses card-face set k - 1.
class CardFacePanel : public LookListPanel {
public:
    static constexpr PanelPath TemplatePath = Panels::CardFace;
    static constexpr PanelPath PageTemplatePath = Panels::CardFacePage;
    // Every built-in set, the four-colour and large-index ones included.
    static constexpr int Count = 5;
    static CardFacePanel* Instance();
    void OnClick(int index) { ClickItem(index); }

protected:
    int Current() const override;
    void Choose(int item) override;
    int CloseIndex() const override { return 0; }
    vt::Vec2 ItemSize() const override;
};

void RegisterLookPanels();

}  // namespace vantile
