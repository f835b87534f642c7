#pragma once
// Starts the theme manager with the other services and lends the table its card faces and
// backgrounds.
namespace vantile {

void InstallThemeServices();

}  // namespace vantile
