#pragma once
// The scene objects of the table: the containers, place backgrounds, counters, texts, buttons
// and input blockers that the scene's building fills in and the table controller drives. Kept
// apart from the controller so that its header carries the game and not the picture.
#include <array>

#include "rules/Position.h"

namespace vt {
class Button;
class CanvasGroup;
class CanvasScaler;
class Image;
class Node;
class ParticleBurst;
class Text;
}  // namespace vt

namespace vantile {

class ScaleEff;

struct TableView {
    vt::Node* UIParent = nullptr;
    vt::Node* BackgroundRect = nullptr;
    vt::CanvasScaler* UIScaler = nullptr;
    vt::Node* TopUI = nullptr;
    vt::Node* MiddleUI = nullptr;
    vt::Node* BottomUI = nullptr;
    vt::Image* BottomUIBg = nullptr;
    vt::Node* WashCardsStorageTransform = nullptr;
    vt::Node* DealCardsStorageTransform = nullptr;
    vt::Node* SelectListStorageTransform = nullptr;
    vt::Node* CheckStorageTransform = nullptr;
    vt::Node* AnimationTransform = nullptr;
    vt::Node* OpenListAreaTransform = nullptr;
    std::array<vt::Node*, rules::kColumnCount> DealAreaStorageTransforms{};
    std::array<vt::Node*, rules::kFoundationCount> CollectAreaStorageTransforms{};
    std::array<vt::Node*, rules::kTempCellCount> TempAreaStorageTransforms{};
    std::array<vt::Node*, rules::kColumnCount> dealcardbgground{};
    std::array<vt::Node*, rules::kFoundationCount> cardCollectionbgground{};
    std::array<vt::Node*, rules::kTempCellCount> cardTempbgground{};
    std::array<ScaleEff*, rules::kColumnCount> dealcardbggroundScaleEffs{};
    std::array<ScaleEff*, rules::kFoundationCount> cardCollectionbggroundScaleEff{};
    vt::Image* GameBg = nullptr;
    vt::Node* bgDoubleClickButton = nullptr;
    vt::Node* BatteryBgTransform = nullptr;
    vt::Text* currentTimeText = nullptr;
    // The winnable mark beside the time of day; hidden unless the player turned it on.
    vt::Image* WinnableMark = nullptr;
    vt::Text* stepCountsNumber = nullptr;
    vt::Text* scoreValueNumber = nullptr;
    vt::Text* clockValueNumber = nullptr;
    vt::Text* DealNumberText = nullptr;
    vt::Text* HintDescText = nullptr;
    vt::Text* EmptyErrorText = nullptr;
    vt::Text* WinText = nullptr;
    vt::CanvasGroup* AutoCompleteGroup = nullptr;
    vt::Button* btnAutoComplete = nullptr;
    std::array<vt::ParticleBurst*, rules::kFoundationCount> CollectEffectList{};
    vt::Button* btnPopStep = nullptr;
    vt::Text* btnPopStepText = nullptr;
    ScaleEff* btnNewGameEffect = nullptr;
    vt::Button* btnHint = nullptr;
    vt::Button* btnStartGame = nullptr;
    vt::Button* btnMoreGame = nullptr;
    vt::Button* btnSetting = nullptr;
    vt::Button* btnDaily = nullptr;
    vt::Button* btnMagic = nullptr;
    vt::Node* magicRect = nullptr;
    vt::Text* magicCountText = nullptr;  // the charges left, on the button's badge
    vt::Node* maskForDealCard = nullptr;
    vt::Node* maskForWin = nullptr;
};

}  // namespace vantile
