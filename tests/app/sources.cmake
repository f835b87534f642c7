# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DispatcherHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDataListsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreGameManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformSdkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SecurityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFieldsAgreementTest.cpp
)
