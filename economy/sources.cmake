# Sources of this folder: coins, magic charges, rewarded videos and their panels.
target_sources(vantile_economy PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Counters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Economy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Flights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPanels.cpp
)
