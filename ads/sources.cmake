# Sources of this folder: the advertising and the consent.
target_sources(vantile_ads PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdmobHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmpAlertPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentInformation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TcfString.cpp
)
