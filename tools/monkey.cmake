add_executable(huroof_monkey ${CMAKE_CURRENT_LIST_DIR}/monkey/monkey.cpp
               ${CMAKE_CURRENT_LIST_DIR}/monkey/rule_checked_store.cpp ${CMAKE_CURRENT_LIST_DIR}/monkey/extreme_store.cpp)
target_link_libraries(huroof_monkey PRIVATE huroof_options huroof_shell huroof_headless huroof_app PkgConfig::SQLITE3)
if(HUROOF_TESTS)
  # A short seeded stream with every test run; a long one is `huroof_monkey --events 1000000`.
  add_test(NAME monkey.a_short_seeded_stream_breaks_no_rule COMMAND huroof_monkey --seed 7 --events 3000)
  set_tests_properties(monkey.a_short_seeded_stream_breaks_no_rule PROPERTIES TIMEOUT 300)
  # On the real store, from extreme values, a few seeds.
  foreach(seed 1 2 3)
    add_test(NAME monkey.a_real_store_seeded_with_extremes_${seed}_breaks_no_rule
             COMMAND huroof_monkey --seed ${seed} --events 1500 --real-store)
    set_tests_properties(monkey.a_real_store_seeded_with_extremes_${seed}_breaks_no_rule PROPERTIES TIMEOUT 300)
  endforeach()
endif()
