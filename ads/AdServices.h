#pragma once
// Plugs the advertising into the frame and the table: the start-up service, the table's
// interstitial and banner, the back key while a full-screen ad is up, and the root's video and
// consent hooks.
namespace vantile {

void InstallAdServices();

}  // namespace vantile
