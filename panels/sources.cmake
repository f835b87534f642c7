# Sources of this folder: help and settings.
target_sources(vantile_panels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DebugPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreGamePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreGamePanel1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewPlayerPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivacyPolicyPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuitPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateUsPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemePanel.cpp
)
