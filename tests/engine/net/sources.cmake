# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WebClientTest.cpp
)
# Debian builds cpp-httplib as a library: its header alone does not link.
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(vantile_tests PRIVATE PkgConfig::HTTPLIB)
