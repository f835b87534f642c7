# Tests of the help and settings pages.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DebugPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreGamePanel1Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreGameRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewPlayerPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelsLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuitRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateUsPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateUsRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemePanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemesRunTest.cpp
)
