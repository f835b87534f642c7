# The frame's start-up, panels and back key (kept apart from the records' list in sources.cmake).
target_sources(vantile_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AlertPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppGameRoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackKeyManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceLoadHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/PanelRoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/UiKit.cpp
)
