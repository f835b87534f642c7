# Sources of this folder: the advertising and the consent.
target_sources(vantile_ads PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CmpAlertPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentInformation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TcfString.cpp
)
