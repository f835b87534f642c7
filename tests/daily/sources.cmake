# Tests of the daily challenge.
target_sources(vantile_tests PRIVATE
)
