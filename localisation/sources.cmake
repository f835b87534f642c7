# Sources of this folder.
target_sources(vantile_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextResources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFontHelper.cpp
)
target_link_libraries(vantile_platform PUBLIC nlohmann_json::nlohmann_json)
