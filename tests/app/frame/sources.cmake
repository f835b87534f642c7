# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FrameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubscriptionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeManagerTest.cpp
)
