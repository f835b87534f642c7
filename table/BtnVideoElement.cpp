/*
 * Keeps a button's icon, red point and canPlay flag in step with the video status and decides what
 * a press does. While enabled it holds a subscription that runs Refresh on each status change. A
 * press relies on the canPlay stored by the last Refresh and does not ask again.
 */
#include "table/BtnVideoElement.h"

#include "app/AppConfig.h"
#include "app/AppGameRoot.h"
#include "app/CommonSetting.h"
#include "app/DispatcherHelper.h"
#include "app/EventKey.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "table/NewGamePanel.h"

namespace vantile {

void BtnVideoElement::OnEnable() {
    videoStatus_ = DispatcherHelper::Instance().Subscribe(EventKey::Event_VideoStatus_Change,
                                                          EventHandler(this, &BtnVideoElement::Refresh));
    // Status changes that came while the button was disabled were not heard, so the state is read
    // once here.
    Refresh();
}

void BtnVideoElement::OnDisable() { videoStatus_.Reset(); }

void BtnVideoElement::Refresh() {
    AppGameRoot* root = AppGameRoot::Instance();
    canPlay = root && (root->CanPlayLimitVideoAd() || root->CmpCheck());
    if (IconAnimation) IconAnimation->Play(canPlay ? "play" : "idle");
    if (RedPointGo) RedPointGo->SetActive(canPlay);
}

void BtnVideoElement::OnClick() {
    if (NewGamePanel* menu = NewGamePanel::Instance()) menu->Hide();
    AppGameRoot* root = AppGameRoot::Instance();
    if (!root) return;
    CommonSetting& setting = CommonSetting::Instance();
    // The count grows only on the explaining branch: with a limit of 4, counts 0 to 4 give five
    // explanations before a video can play.
    if (setting.VideoTipsCount > AppConfig::VideoTipsCount()) {
        if (canPlay)
            root->PlayFreeCoinVideo(DataPlace::Video_NewGamePanel);
        else
            root->ShowNoVideoPanel();
    } else {
        root->ShowNoVideoPanel();
        ++setting.VideoTipsCount;
    }
}

}  // namespace vantile
