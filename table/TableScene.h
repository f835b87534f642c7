#pragma once
// The main scene "NewMain": the table's canvas "UIParent" with its top bar "Top", play area
// "Middle" and bottom bar "Bottom", the table controller, and the new-game menu.
namespace vt {
class Scene;
class SceneManager;
}  // namespace vt

namespace vantile {

class NewGamePage;

// Registers the table's templates ("Prefabs/NewPokerCard", "Prefabs/NumberPanel") and the scene.
void RegisterTableContent(vt::SceneManager& scenes);
void RegisterTableTemplates();
// Builds the scene's objects in the active scene and returns the table (which starts on the
// next frame).
NewGamePage* BuildTableScene();

}  // namespace vantile
