# The thread sanitizer over the solver and its worker thread (VANTILE_TSAN, run by scripts/test):
# one small program of the rules, the worker and their tests. The rest of the tree starts no
# thread of its own, and building all of it again would cost minutes for nothing.
get_target_property(vantile_tsan_rules vantile_rules SOURCES)
add_executable(vantile_tsan_tests
  ${vantile_tsan_rules}
  ${PROJECT_SOURCE_DIR}/table/SolverWorker.cpp
  ${PROJECT_SOURCE_DIR}/tests/rules/SolverTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/table/SolverWorkerTest.cpp)
target_include_directories(vantile_tsan_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(vantile_tsan_tests PRIVATE -Wall -Wextra -Wshadow -Werror -fsanitize=thread -O1 -g)
target_link_options(vantile_tsan_tests PRIVATE -fsanitize=thread)
find_package(Threads REQUIRED)
target_link_libraries(vantile_tsan_tests PRIVATE GTest::gtest_main Threads::Threads)
