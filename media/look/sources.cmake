# Sources of this folder.
target_sources(vantile_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Backgrounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Interface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Trophies.cpp
)
