#pragma once
// Help and settings: the settings page, the rules guide and the privacy text, registered with the
// other content at start-up.
namespace vantile {

void RegisterPanelsContent();

}  // namespace vantile
