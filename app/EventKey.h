#pragma once
// The dispatcher's event keys and the data some events carry.
#include "app/DataPlace.h"

namespace vantile {

struct EventKey {
    static constexpr int Event_Application_Pause = 100001;
    static constexpr int Event_Game_Enter = 100010;
    static constexpr int Event_Game_Win = 100020;
    static constexpr int Event_RESET = 200001;
    static constexpr int Event_Spin_Free = 200002;
    static constexpr int Event_Spin_Video = 200005;
    static constexpr int Event_Spin_VideoSucess = 200006;
    static constexpr int Event_Gold_Change = 200020;
    static constexpr int Event_Magic_Change = 200021;  // Event_Gold_Change + 1, by design
    static constexpr int Event_Video_Reward = 500001;
    static constexpr int Event_VideoStatus_Change = 500002;
    static constexpr int Event_POPAD = 500004;
    static constexpr int Event_NoviceTask = 600001;
    static constexpr int Event_NewGamePanel_Show = 700001;
};

// Base of all event data; handlers find the kind they expect with dynamic_cast.
struct IEventData {
    virtual ~IEventData() = default;
};

struct NoviceTaskData : IEventData {
    bool ShowRedPoint = false;
    NoviceTaskData() = default;
    explicit NoviceTaskData(bool showRedPoint) : ShowRedPoint(showRedPoint) {}
};

struct VideoRewardData : IEventData {
    DataPlace Place = DataPlace::Sign;
    int Source = 0;  // the video provider that paid out; 0 = the first
    VideoRewardData() = default;
    VideoRewardData(DataPlace place, int source) : Place(place), Source(source) {}
};

}  // namespace vantile
