# Sources of this folder.
target_sources(vantile_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataPlace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DispatcherHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtensionFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreGameConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformSdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromotionContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReversedList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Security.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerializeDictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerializerHelper.cpp
)
target_link_libraries(vantile_frame PUBLIC PkgConfig::PUGIXML nlohmann_json::nlohmann_json OpenSSL::Crypto)
include(${CMAKE_CURRENT_LIST_DIR}/effects/sources.cmake)
