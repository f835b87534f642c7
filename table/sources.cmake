# Sources of this folder: the card table (the pure rules are in rules/).
target_sources(vantile_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoCompeltePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessReplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintShow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageDeck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageFlow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageMoves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageTap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageCollect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageUndo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePageSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewGamePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PokerCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PokerCardHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableRig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableServices.cpp
)
